#pragma once

#include "office/Result.h"

#include <QString>

namespace office {

class Database;

// The sign-in sheet of one exam room, for the candidates to sign at the door: a row for each candidate
// who gets a ticket in the room (RoomTickets), in seat order, with his seat, name, identity number, a
// small copy of his stored photo, the time the door admitted him (Arrivals) and an empty box for his
// signature. It goes through the printer's seam, as the tickets do: text stays text.
class SignInSheet {
public:
    explicit SignInSheet(Database& database) : database_(database) {}

    // Prints the sheet of room `room` to `target`, a value of the printer setting (empty for the
    // default printer, "pdf:PATH" for a PDF file, or a queue's name); the number of candidates listed.
    // Fails for an unknown room, a room without such candidates, and a job that cannot be printed.
    Result<int> print(int room, const QString& target);

    // Rows per page.
    static constexpr int RowsPerPage = 12;

private:
    Database& database_;
};

} // namespace office
