#include "office/RoomTickets.h"

#include "db/ado/Recordset.h"
#include "office/Database.h"
#include "office/DecisionSigner.h"
#include "office/Guarded.h"
#include "office/Rooms.h"
#include "office/Statements.h"
#include "ticket/TicketContent.h"
#include "ticket/TicketTemplate.h"
#include "toolkit/PictureBox.h"
#include "toolkit/Printer.h"

#include <QDir>
#include <QPainter>
#include <QWidget>
#include <optional>

namespace office {

namespace {

using statements::isTrue;
using statements::text;

QString parameter(ado::Connection& connection, const QString& name) {
    return text(statements::scalar(connection, QStringLiteral("select 值 from 参数 where 名称 = ?"), {name}));
}

// The ticket of the row of a statement that selects 姓名, 身份证号码, 性别, 民族, 试卷语言, 应聘岗位,
// 座位号, 审核, 通过, 照片, 考场号 and 地点; nullopt for a candidate who has failed since he was seated.
std::optional<TicketContent> ticketOfRow(const ado::Recordset& rs, const QString& examDate,
                                         const QString& examTime) {
    if (!isTrue(rs.Fields(7).Value()) || !isTrue(rs.Fields(8).Value()))
        return std::nullopt;
    TicketContent ticket;
    ticket.name = text(rs.Fields(0).Value());
    ticket.id = text(rs.Fields(1).Value());
    ticket.sex = text(rs.Fields(2).Value());
    ticket.nation = text(rs.Fields(3).Value());
    ticket.language = text(rs.Fields(4).Value());
    ticket.post = text(rs.Fields(5).Value());
    ticket.seat = text(rs.Fields(6).Value());
    ticket.photo = QImage::fromData(rs.Fields(9).Value().toByteArray());
    ticket.room = text(rs.Fields(10).Value());
    ticket.place = text(rs.Fields(11).Value());
    ticket.examDate = examDate;
    ticket.examTime = examTime;
    return ticket;
}

// The tickets of the seated candidates that `condition` selects (it may end with an order by), each
// with the signed code of its row.
QList<TicketContent> seatedTickets(ado::Connection& connection, const QString& condition,
                                   const QVariantList& values) {
    const QString examDate = parameter(connection, QStringLiteral("考试日期"));
    const QString examTime = parameter(connection, QStringLiteral("考试时间"));
    QList<TicketContent> tickets;
    statements::forEachRow(
        connection,
        QStringLiteral(
            "select 考生.姓名, 考生.身份证号码, 考生.性别, 考生.民族, 考生.试卷语言, 考生.应聘岗位, "
            "考生.座位号, 考生.审核, 考生.通过, 考生.照片, 考场.考场号, 考场.地点 from 考生 join 考场 on "
            "考场.编号 = 考生.考场编号 where 考生.座位号 is not null and ") +
            condition,
        values, [&](const ado::Recordset& rs) {
            if (auto ticket = ticketOfRow(rs, examDate, examTime))
                tickets.append(*ticket);
        });
    for (TicketContent& ticket : tickets)
        ticket.code = DecisionSigner::ticketCode(connection, ticket.id);
    return tickets;
}

} // namespace

Result<int> RoomTickets::writePdf(int room, const QString& path) {
    return print(room, QStringLiteral("pdf:") + QDir::cleanPath(path));
}

Result<int> RoomTickets::print(int room, const QString& target) {
    Result<QList<TicketContent>> read = guarded([&]() -> Result<QList<TicketContent>> {
        ado::Connection& connection = database_.connection();
        if (!statements::scalar(connection, QStringLiteral("select 编号 from 考场 where 编号 = ?"), {room})
                 .isValid())
            return Rooms::noSuchRoom(room);
        QList<TicketContent> tickets =
            seatedTickets(connection, QStringLiteral("考生.考场编号 = ? order by 考生.座位号"), {room});
        if (tickets.isEmpty())
            return Failure{QStringLiteral("考场 %1 没有已安排座位、通过审核的考生。").arg(room)};
        return tickets;
    });
    if (!read)
        return read.failure();
    return printPages(*read, QStringLiteral("准考证 考场%1").arg(room), target);
}

Result<int> RoomTickets::printCandidates(const QStringList& ids, const QString& target) {
    Result<QList<TicketContent>> read = guarded([&]() -> Result<QList<TicketContent>> {
        QList<TicketContent> tickets;
        for (const QString& id : ids)
            tickets << seatedTickets(database_.connection(), QStringLiteral("考生.身份证号码 = ?"), {id});
        if (tickets.isEmpty())
            return Failure{QStringLiteral("所选考生中没有已安排座位、通过审核的考生。")};
        return tickets;
    });
    if (!read)
        return read.failure();
    return printPages(*read, QStringLiteral("准考证"), target);
}

Result<int> RoomTickets::printPages(const QList<TicketContent>& tickets, const QString& documentName,
                                    const QString& target) {
    // The template lives on a window of its own that is never shown, as the client's lives below the
    // visible area of the application window.
    QWidget window;
    TicketTemplate ticket(&window);
    // Each page is filled when the printer asks for it, and goes to paper as the client's ticket does.
    const auto page = [&](QPainter& painter, int index) {
        tickets[index].fillTemplate(ticket);
        painter.drawPicture(0, 0, recordPage(ticket.Picture6()));
        paintPicturesAtPaperResolution(painter, ticket.Picture6());
    };
    QString error;
    if (!toolkit::Printer::PrintPages(int(tickets.size()), page, QPoint(150, 0), documentName, target,
                                      &error)) {
        if (target.startsWith(QStringLiteral("pdf:")))
            return Failure{QStringLiteral("无法写入准考证文件 %1：%2")
                               .arg(QDir::toNativeSeparators(target.mid(4)), error)};
        return Failure{QStringLiteral("打印准考证失败：") + error};
    }
    return int(tickets.size());
}

} // namespace office
