#pragma once

#include "office/Result.h"
#include "ticket/TicketContent.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace ado {
class Connection;
}

namespace office {

class Database;

// What one print of tickets did.
struct PrintedTickets {
    int printed = 0;    // tickets printed
    int unverified = 0; // seated candidates without one: their pass is 未验证 (see PassCheck)
};

// One ticket of a room as it is read for the room's sign-in sheet: everything but the photo, which is
// read again and checked against the digest its signature was checked with only when its page is
// drawn, so that one page's photo is in memory at a time.
struct SeatedTicket {
    ticket::TicketContent content; // its photo left empty
    QString photoDigest;           // TicketPayload::digestOf the photo read; empty without one
};

// The tickets of one room, read from the database, with the seated candidates left without one because
// their pass is 未验证.
struct SeatedTickets {
    QList<SeatedTicket> pages;
    int unverified = 0;
};

// The admission tickets printed by the office: those of one exam room, one page for each candidate
// who passed review and has a seat in the room, in seat order, or those of chosen candidates; drawn by
// the same code as the ticket a candidate prints himself (ticket/). It does not set 打印, which records
// the candidate's own printing. Once Model/Office.pub exists, a candidate gets a ticket only when the
// department's signature stands behind his row as it is read for the ticket, and carries its code.
class RoomTickets {
public:
    explicit RoomTickets(Database& database) : database_(database) {}

    // The tickets of room `room` as they would print now, in seat order (none is an empty list), read a
    // row at a time. Fails for an unknown room.
    Result<SeatedTickets> ofRoom(int room);
    // The tickets written to the PDF file `path`. Fails for an unknown room, a room without seated
    // candidates who get a ticket, or a file that cannot be written.
    Result<PrintedTickets> writePdf(int room, const QString& path);
    // The same to `target`, a value of the printer setting: empty for the default printer, "pdf:PATH"
    // for a PDF file, or a queue's name.
    Result<PrintedTickets> print(int room, const QString& target);
    // The tickets of the candidates `ids`, in that order, to `target`; a candidate who has not passed
    // or has no seat gets none. Fails when none of them has one.
    Result<PrintedTickets> printCandidates(const QStringList& ids, const QString& target);

    // The photo of `ticket` read now, as its page is drawn: the one its signature was checked with. Throws
    // ado::Error, or office::Refusal when the stored photo is no longer that one.
    static QImage photoNow(ado::Connection& connection, const SeatedTicket& ticket);

private:
    // A condition on the seated candidates' rows (it may end with an order by) and its values.
    struct Selection {
        QString condition;
        QVariantList values;
    };
    // The tickets of the candidates that `selections` select, in that order, to `target`: each row read
    // once, its signature checked and its page drawn from the photo it holds, so that one page's photo
    // is in memory at a time. None is no failure here (the printed count is 0, nothing written).
    Result<PrintedTickets> printSeated(const QList<Selection>& selections, const QString& documentName,
                                       const QString& target);

    Database& database_;
};

} // namespace office
