#include "office/SignInSheet.h"

#include "office/Arrivals.h"
#include "office/Database.h"
#include "office/Guarded.h"
#include "office/PrintFailure.h"
#include "office/RoomTickets.h"
#include "office/Rooms.h"
#include "toolkit/Fonts.h"
#include "toolkit/PictureControl.h"
#include "toolkit/Printer.h"

#include <QHash>
#include <QPainter>
#include <algorithm>

namespace office {

namespace {

// The page, in pixels of 1/96 inch from the top-left of the printable area of an A4 sheet.
constexpr int PageWidth = 700;
constexpr int HeadingHeight = 96;
constexpr int HeaderRowHeight = 28;
constexpr int RowHeight = 68;
// The photo's box, 3 by 4 as a standard photo; it goes to paper at the resolution of a photo on the
// ticket.
constexpr QSize PhotoBox(45, 60);

struct Column {
    const char16_t* caption;
    int left;
    int width;
};
constexpr Column Seat{u"座位", 0, 50};
constexpr Column Photo{u"照片", 50, 60};
constexpr Column Name{u"姓名", 110, 120};
constexpr Column Id{u"身份证号码", 230, 190};
constexpr Column Arrived{u"签到时间", 420, 110};
constexpr Column Signature{u"考生签名", 530, PageWidth - 530};
constexpr Column Columns[] = {Seat, Photo, Name, Id, Arrived, Signature};

QRect cell(const Column& column, int top, int height) {
    return QRect(column.left, top, column.width, height);
}

// The photo scaled into its box at the paper's resolution, keeping its proportions, and centred.
void drawPhoto(QPainter& painter, const QImage& photo, const QRect& box) {
    if (photo.isNull())
        return;
    const QSize fitted = photo.size().scaled(box.size(), Qt::KeepAspectRatio);
    const QRect target(box.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted);
    const double scale = toolkit::PictureControl::PrintDotsPerInch / 96.0;
    painter.drawImage(target, photo.scaled(fitted * scale, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

struct SheetData {
    Room room;
    SeatedTickets tickets;
    QHash<QString, Arrival> arrivals;
};

// Each row's photo is read as its page is drawn.
void drawPage(QPainter& painter, ado::Connection& connection, const SheetData& data, int page, int pages) {
    const QList<SeatedTicket>& rows = data.tickets.pages;
    painter.setPen(Qt::black);
    painter.setFont(toolkit::songFont(18, true));
    painter.drawText(QRect(0, 0, PageWidth, 40), Qt::AlignCenter,
                     QStringLiteral("第 %1 考场签到表").arg(data.room.number, 2, 10, QChar(u'0')));
    painter.setFont(toolkit::songFont(10));
    const ticket::TicketContent& first = rows.first().content;
    painter.drawText(
        QRect(0, 44, PageWidth, 22), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("地点：%1    考试日期：%2 %3").arg(data.room.place, first.examDate, first.examTime));
    painter.drawText(
        QRect(0, 66, PageWidth, 22), Qt::AlignLeft | Qt::AlignVCenter,
        QStringLiteral("应到 %1 人    第 %2 页，共 %3 页").arg(rows.size()).arg(page + 1).arg(pages));

    int top = HeadingHeight;
    painter.setFont(toolkit::songFont(10, true));
    for (const Column& column : Columns) {
        painter.drawRect(cell(column, top, HeaderRowHeight));
        painter.drawText(cell(column, top, HeaderRowHeight), Qt::AlignCenter,
                         QString::fromUtf16(column.caption));
    }
    top += HeaderRowHeight;
    painter.setFont(toolkit::songFont(10));
    const int end = std::min<int>(int(rows.size()), (page + 1) * SignInSheet::RowsPerPage);
    for (int i = page * SignInSheet::RowsPerPage; i < end; ++i, top += RowHeight) {
        const ticket::TicketContent& row = rows[i].content;
        for (const Column& column : Columns)
            painter.drawRect(cell(column, top, RowHeight));
        painter.drawText(cell(Seat, top, RowHeight), Qt::AlignCenter, row.seat);
        drawPhoto(painter, RoomTickets::photoNow(connection, rows[i]),
                  QRect(QPoint(Photo.left + (Photo.width - PhotoBox.width()) / 2,
                               top + (RowHeight - PhotoBox.height()) / 2),
                        PhotoBox));
        painter.drawText(cell(Name, top, RowHeight).adjusted(4, 0, -4, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, row.name);
        painter.drawText(cell(Id, top, RowHeight).adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         row.id);
        const auto arrival = data.arrivals.constFind(row.id);
        if (arrival != data.arrivals.constEnd())
            painter.drawText(cell(Arrived, top, RowHeight).adjusted(4, 0, -4, 0),
                             Qt::AlignCenter | Qt::TextWordWrap, arrival->time);
    }
}

} // namespace

Result<int> SignInSheet::print(int room, const QString& target) {
    SheetData data;
    const Result<QList<Room>> rooms = Rooms(database_).list();
    if (!rooms)
        return rooms.failure();
    const auto found =
        std::find_if(rooms->cbegin(), rooms->cend(), [&](const Room& r) { return r.id == room; });
    if (found == rooms->cend())
        return Rooms::noSuchRoom(room);
    data.room = *found;
    Result<SeatedTickets> tickets = RoomTickets(database_).ofRoom(room);
    if (!tickets)
        return tickets.failure();
    data.tickets = std::move(tickets).value();
    if (data.tickets.pages.isEmpty())
        return Failure{QStringLiteral("考场 %1 没有已安排座位、通过审核的考生，没有签到表。").arg(room)};
    Result<QHash<QString, Arrival>> arrivals = Arrivals(database_).all();
    if (!arrivals)
        return arrivals.failure();
    data.arrivals = std::move(arrivals).value();

    const int count = int(data.tickets.pages.size());
    const int pages = (count + RowsPerPage - 1) / RowsPerPage;
    return guarded([&]() -> Result<int> {
        QString error;
        if (!toolkit::Printer::PrintPages(
                pages,
                [&](QPainter& painter, int page) {
                    drawPage(painter, database_.connection(), data, page, pages);
                },
                QPoint(0, 0), QStringLiteral("签到表 考场%1").arg(data.room.number), target, &error))
            return Failure{printFailure(QStringLiteral("签到表"), target, error)};
        return count;
    });
}

} // namespace office
