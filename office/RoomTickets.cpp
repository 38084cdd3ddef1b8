#include "office/RoomTickets.h"

#include "db/ado/Recordset.h"
#include "office/Database.h"
#include "office/DecisionSigner.h"
#include "office/ExamParameters.h"
#include "office/Guarded.h"
#include "office/PassCheck.h"
#include "office/PrintFailure.h"
#include "office/Rooms.h"
#include "office/Statements.h"
#include "registration/TicketPayload.h"
#include "ticket/TicketContent.h"
#include "ticket/TicketPrint.h"
#include "ticket/TicketTemplate.h"

#include <QDir>
#include <QWidget>
#include <functional>
#include <optional>

namespace office {

namespace {

using statements::isTrue;
using statements::text;

// The seated candidates of one room (编号 ?) in seat order.
const QString RoomOrder = QStringLiteral("考生.考场编号 = ? order by 考生.座位号");

// 考试日期 and 考试时间, read once for all the tickets of one print. The date is the signer's reading
// of it, which each ticket's code is checked with; ExamSchedule reads it another way (see
// DecisionSigner::examDate).
struct ExamTimes {
    QString date;
    QString time;

    static ExamTimes read(ado::Connection& connection) {
        return {DecisionSigner::examDate(connection),
                ExamParameters::value(connection, QStringLiteral("考试时间"))};
    }
};

// The ticket of the row of a statement that selects registration::TicketPayload::rowColumns(), 审核, 通过 and
// 考场.地点 as 考试地点, with the signed code of the row, its photo left empty, and the digest of its
// photo; none for a candidate who has failed since he was seated, nor for one whose pass the signature
// does not vouch for (counted in `unverified`).
std::optional<SeatedTicket> ticketOfRow(const ado::Recordset& rs, const ExamTimes& exam,
                                        const PassCheck& check, int& unverified) {
    const auto field = [&](const QString& name) { return rs.Fields(name).Value(); };
    if (!isTrue(field(QStringLiteral("审核"))) || !isTrue(field(QStringLiteral("通过"))))
        return std::nullopt;
    const DecisionSigner::Row row = DecisionSigner::rowOf(rs, exam.date);
    if (!check.vouchesFor(row)) {
        ++unverified;
        return std::nullopt;
    }
    ticket::TicketContent content = ticket::TicketContent::fromRow(
        [&](const QString& name) { return text(field(name)); }, exam.date, exam.time);
    content.code = check.ticketCode(row);
    return SeatedTicket{content, row.payload.photoDigest};
}

// Calls `row` on each row of the seated candidates that `condition` selects (it may end with an order
// by), for ticketOfRow, one row, and so one photo, in memory at a time.
void forEachSeatedRow(ado::Connection& connection, const QString& condition, const QVariantList& values,
                      const std::function<void(const ado::Recordset&)>& row) {
    statements::streamRows(
        connection,
        QStringLiteral("select ") + registration::TicketPayload::rowColumns().join(QStringLiteral(", ")) +
            QStringLiteral(", 考生.审核, 考生.通过, 考场.地点 as 考试地点 from 考生 join 考场 on 考场.编号 = "
                           "考生.考场编号 where 考生.座位号 is not null and ") +
            condition,
        values, 1, row);
}

} // namespace

QImage RoomTickets::photoNow(ado::Connection& connection, const SeatedTicket& ticket) {
    const QByteArray photo =
        statements::scalar(connection, QStringLiteral("select 照片 from 考生 where 身份证号码 = ?"),
                           {ticket.content.id})
            .toByteArray();
    if (registration::TicketPayload::digestOf(photo) != ticket.photoDigest)
        throw Refusal{Failure{QStringLiteral("考生 %1 的照片在打印期间被改变，准考证未打印，请重新打印。")
                                  .arg(ticket.content.id)}};
    return QImage::fromData(photo);
}

namespace {

// "（另有 N 名考生未验证，没有准考证）" when some were left without a ticket for it; else empty.
QString unverifiedNote(int unverified) {
    if (unverified == 0)
        return QString();
    return QStringLiteral("（另有 %1 名考生未验证，没有准考证）").arg(unverified);
}

} // namespace

Result<PrintedTickets> RoomTickets::writePdf(int room, const QString& path) {
    return print(room, QStringLiteral("pdf:") + QDir::cleanPath(path));
}

Result<SeatedTickets> RoomTickets::ofRoom(int room) {
    return guarded([&]() -> Result<SeatedTickets> {
        ado::Connection& connection = database_.connection();
        if (!statements::scalar(connection, QStringLiteral("select 编号 from 考场 where 编号 = ?"), {room})
                 .isValid())
            return Rooms::noSuchRoom(room);
        const ExamTimes exam = ExamTimes::read(connection);
        const PassCheck check = PassCheck::read();
        SeatedTickets tickets;
        forEachSeatedRow(connection, RoomOrder, {room}, [&](const ado::Recordset& rs) {
            if (std::optional<SeatedTicket> seated = ticketOfRow(rs, exam, check, tickets.unverified))
                tickets.pages.append(*seated);
        });
        return tickets;
    });
}

Result<PrintedTickets> RoomTickets::print(int room, const QString& target) {
    const Result<bool> known = guarded([&]() -> Result<bool> {
        if (!statements::scalar(database_.connection(),
                                QStringLiteral("select 编号 from 考场 where 编号 = ?"), {room})
                 .isValid())
            return Rooms::noSuchRoom(room);
        return true;
    });
    if (!known)
        return known.failure();
    const Result<PrintedTickets> printed =
        printSeated({{RoomOrder, {room}}}, QStringLiteral("准考证 考场%1").arg(room), target);
    if (printed && printed->printed == 0)
        return Failure{QStringLiteral("考场 %1 没有已安排座位、通过审核的考生%2。")
                           .arg(room)
                           .arg(unverifiedNote(printed->unverified))};
    return printed;
}

Result<PrintedTickets> RoomTickets::printCandidates(const QStringList& ids, const QString& target) {
    QList<Selection> selections;
    for (const QString& id : ids)
        selections.append({QStringLiteral("考生.身份证号码 = ?"), {id}});
    const Result<PrintedTickets> printed = printSeated(selections, QStringLiteral("准考证"), target);
    if (printed && printed->printed == 0)
        return Failure{QStringLiteral("所选考生中没有已安排座位、通过审核的考生%1。")
                           .arg(unverifiedNote(printed->unverified))};
    return printed;
}

Result<PrintedTickets> RoomTickets::printSeated(const QList<Selection>& selections,
                                                const QString& documentName, const QString& target) {
    return guarded([&]() -> Result<PrintedTickets> {
        ado::Connection& connection = database_.connection();
        const ExamTimes exam = ExamTimes::read(connection);
        const PassCheck check = PassCheck::read();
        // The template lives on a window of its own that is never shown, as the client's lives below
        // the visible area of the application window.
        QWidget window;
        ticket::TicketTemplate form(&window);
        PrintedTickets done;
        // Each page is drawn as its row comes, from the photo that row holds: the one its signature was
        // checked over.
        const ticket::TicketPages pages = [&](const auto& addPage) {
            for (const Selection& selection : selections)
                forEachSeatedRow(
                    connection, selection.condition, selection.values, [&](const ado::Recordset& rs) {
                        std::optional<SeatedTicket> seated = ticketOfRow(rs, exam, check, done.unverified);
                        if (!seated)
                            return;
                        const QByteArray photo = rs.Fields(QStringLiteral("照片")).Value().toByteArray();
                        addPage([&] {
                            seated->content.photo = QImage::fromData(photo);
                            seated->content.fillTemplate(form);
                            return ticket::recordPage(form.Picture6());
                        });
                    });
        };
        QString error;
        if (!ticket::printPages(form.Picture6(), pages, documentName, target, &done.printed, &error))
            return Failure{printFailure(QStringLiteral("准考证"), target, error)};
        return done;
    });
}

} // namespace office
