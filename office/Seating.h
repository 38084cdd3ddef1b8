#pragma once

#include "office/DecisionSigner.h"
#include "office/Result.h"

#include <QString>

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

    // Seats every passed candidate without a seat, ordered by 试卷语言, then 应聘岗位, then identity
    // number, room by room in 考场号 order, on the free seats from 1 upwards, as far as the rooms'
    // capacities go. When the paper language changes within a room, the rest of that room stays free
    // and the new language starts in the next room, as long as the rooms after it have free seats for
    // every candidate still waiting; otherwise the room goes on with the new language. So a room holds
    // one paper language where the rooms allow, and nobody loses a seat to the grouping. Running it
    // again changes nothing.
    Result<AutoSeating> assignAll();

private:
    Database& database_;
    DecisionSigner signer_;
};

} // namespace office
