#pragma once

#include "office/DecisionSigner.h"
#include "office/Result.h"
#include "office/SeatingPlan.h"

#include <QString>
#include <optional>

namespace office {

class Database;

// What automatic seating did.
struct AutoSeating {
    int seated = 0;   // candidates given a seat now
    int unseated = 0; // passed candidates still without a seat: the rooms are full
    // Candidates whose review columns say passed without the department's signature standing behind
    // the row (未验证: set by hand, or changed after the pass), with a seat written by hand or without
    // one: none is seated or signed now, each is to be reviewed again.
    int unvouched = 0;
};

// Rooms and seats for candidates who passed review, never two on one seat (the database's unique
// index on 考场编号 and 座位号 stands behind the checks). Each change is written with its audit rows
// in one transaction, and each new seat is signed with `signer`'s key. With a key, a candidate counts
// as passed only while his row carries a signature that verifies with it (DecisionSigner::Batch::vouchesFor):
// the review columns alone can be written by any client.
class Seating {
public:
    explicit Seating(Database& database, DecisionSigner signer = {})
        : database_(database), signer_(std::move(signer)) {}

    // Gives the candidate seat `seat` of the room whose 编号 is `room`. Refuses an unknown candidate
    // or room, a candidate who has not passed (or whose pass the signature does not vouch for), a room
    // without a capacity, a seat outside 1 to the room's 座位数, and a seat that another candidate has.
    // Giving him the seat he has changes nothing.
    Result<void> assign(const QString& id, int room, int seat);

    // Who automatic seating would seat where, and whom it would leave (SeatingPlan::workOut), read in a
    // transaction that writes nothing. Needs what assignAll needs (the key once Model/Office.pub exists).
    Result<SeatingPlan> preview(const SeatingOptions& options = {});

    // Seats every passed candidate without a seat as SeatingPlan::workOut orders and places them, each
    // seat signed, with its audit row; a shuffled run also writes one 自动安排座位 row with its seed.
    // With `previewed`, the plan that preview() gave, refuses and writes nothing when the plan worked out
    // now differs from it (changedSincePreview()). Running it again changes nothing.
    Result<AutoSeating> assignAll(const SeatingOptions& options = {},
                                  const std::optional<SeatingPlan>& previewed = std::nullopt);

    // The refusal of assignAll when the database changed after the preview.
    static bool isChangedSincePreview(const Failure& failure);

private:
    Database& database_;
    DecisionSigner signer_;
};

} // namespace office
