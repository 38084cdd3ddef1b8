#include "office/RoomTickets.h"

#include "db/ado/Recordset.h"
#include "office/Database.h"
#include "office/Guarded.h"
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

} // namespace

Result<int> RoomTickets::writePdf(int room, const QString& path) {
    Result<QList<TicketContent>> read = guarded([&]() -> Result<QList<TicketContent>> {
        ado::Connection& connection = database_.connection();
        std::optional<QPair<QString, QString>> roomRow; // 考场号, 地点
        statements::forEachRow(connection, QStringLiteral("select 考场号, 地点 from 考场 where 编号 = ?"),
                               {room}, [&](const ado::Recordset& rs) {
                                   roomRow = {text(rs.Fields(0).Value()), text(rs.Fields(1).Value())};
                               });
        if (!roomRow)
            return Failure{QStringLiteral("没有编号为 %1 的考场。").arg(room)};
        const QString examDate = parameter(connection, QStringLiteral("考试日期"));
        const QString examTime = parameter(connection, QStringLiteral("考试时间"));
        QList<TicketContent> tickets;
        statements::forEachRow(
            connection,
            QStringLiteral(
                "select 姓名, 身份证号码, 性别, 民族, 试卷语言, 应聘岗位, 座位号, 审核, 通过, 照片 "
                "from 考生 where 考场编号 = ? and 座位号 is not null order by 座位号"),
            {room}, [&](const ado::Recordset& rs) {
                if (!isTrue(rs.Fields(7).Value()) || !isTrue(rs.Fields(8).Value()))
                    return; // failed since he was seated: no ticket
                TicketContent ticket;
                ticket.name = text(rs.Fields(0).Value());
                ticket.id = text(rs.Fields(1).Value());
                ticket.sex = text(rs.Fields(2).Value());
                ticket.nation = text(rs.Fields(3).Value());
                ticket.language = text(rs.Fields(4).Value());
                ticket.post = text(rs.Fields(5).Value());
                ticket.seat = text(rs.Fields(6).Value());
                ticket.photo = QImage::fromData(rs.Fields(9).Value().toByteArray());
                ticket.room = roomRow->first;
                ticket.place = roomRow->second;
                ticket.examDate = examDate;
                ticket.examTime = examTime;
                tickets.append(ticket);
            });
        if (tickets.isEmpty())
            return Failure{QStringLiteral("考场 %1 没有已安排座位、通过审核的考生。").arg(room)};
        return tickets;
    });
    if (!read)
        return read.failure();

    // The template lives on a window of its own that is never shown, as the client's lives below the
    // visible area of the application window.
    QWidget window;
    TicketTemplate ticket(&window);
    // Each page is filled when the printer asks for it, and goes to paper as the client's ticket does.
    const QList<TicketContent>& tickets = *read;
    const auto page = [&](QPainter& painter, int index) {
        tickets[index].fillTemplate(ticket);
        painter.drawPicture(0, 0, recordPage(ticket.Picture6()));
        paintPicturesAtPaperResolution(painter, ticket.Picture6());
    };
    QString error;
    if (!toolkit::Printer::PrintPages(int(tickets.size()), page, QPoint(150, 0),
                                      QStringLiteral("准考证 考场%1").arg(room),
                                      QStringLiteral("pdf:") + QDir::cleanPath(path), &error))
        return Failure{
            QStringLiteral("无法写入准考证文件 %1：%2").arg(QDir::toNativeSeparators(path), error)};
    return int(tickets.size());
}

} // namespace office
