#pragma once

#include "office/Result.h"
#include "ticket/TicketContent.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace office {

class Database;

// What one print of tickets did.
struct PrintedTickets {
    int printed = 0;    // tickets printed
    int unverified = 0; // seated candidates without one: their pass is 未验证 (see PassCheck)
};

// The tickets of one print, read from the database, with the seated candidates left without one
// because their pass is 未验证.
struct SeatedTickets {
    QList<TicketContent> pages;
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

    // The tickets of room `room` as they would print now, in seat order (none is an empty list). Fails
    // for an unknown room.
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

private:
    Result<int> printPages(const QList<TicketContent>& tickets, const QString& documentName,
                           const QString& target);

    Database& database_;
};

} // namespace office
