#pragma once

#include "office/Result.h"

#include <QString>

namespace office {

class Database;

// The admission tickets of one exam room, printed by the office into one PDF file: one page for each
// candidate who passed review and has a seat in the room, in seat order, drawn by the same code as the
// ticket a candidate prints himself (ticket/). It does not set 打印, which records the candidate's own
// printing.
class RoomTickets {
public:
    explicit RoomTickets(Database& database) : database_(database) {}

    // The number of tickets written to the PDF file `path`. Fails for an unknown room, a room without
    // seated candidates, or a file that cannot be written.
    Result<int> writePdf(int room, const QString& path);

private:
    Database& database_;
};

} // namespace office
