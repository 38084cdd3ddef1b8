#pragma once

#include "office/DecisionSigner.h"
#include "office/Resigning.h"
#include "office/Result.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace office {

class Database;

// One exam room of 考场, with how many candidates it seats now.
struct Room {
    int id = 0;               // 编号, what 考生.考场编号 refers to
    int number = 0;           // 考场号, shown on the ticket
    QString place;            // 地点
    std::optional<int> seats; // 座位数, the capacity; none in a room from an older database
    int seated = 0;           // candidates with a seat in it
};

// A candidate seated in a room, as the room's list shows him.
struct SeatedCandidate {
    int seat = 0;
    QString name;
    QString id;
    QString post;     // 应聘岗位
    QString language; // 试卷语言
};

// The exam rooms: listed, added and changed, each change with its audit row. 编号, 考场号 and 座位数 are
// positive; no two rooms share a 考场号 (the ticket shows it; the database's unique index stands behind
// the check); a capacity below a seat that a candidate has is refused.
class Rooms {
public:
    // `signer` signs again the passes that a new 考场号 breaks (Resigning).
    explicit Rooms(Database& database, DecisionSigner signer = {})
        : database_(database), signer_(std::move(signer)) {}

    // In 考场号 order.
    Result<QList<Room>> list();
    // Refuses an 编号 that exists, a 考场号 that another room has, and a number below 1.
    Result<void> add(const Room& room);
    // The same for a room whose 编号 is the next after the highest there is (1 in a database without
    // rooms), taken in the transaction that adds it; the room as added.
    Result<Room> addNext(Room room);
    // The candidates seated in the room whose 编号 is `id`, in seat order.
    Result<QList<SeatedCandidate>> seated(int id);
    // Sets one column of the room: 考场号, 地点 or 座位数 (columns()), from its text. A new 考场号 signs
    // again, in the same transaction, the passes of the candidates seated there (the outcome says how
    // many), and is refused without the key while there are such passes.
    Result<SignedPasses> set(int id, const QString& column, const QString& value);

    static QStringList columns();

    // "没有编号为 N 的考场。"
    static Failure noSuchRoom(int id);
    // What adding `room` did: "已添加考场 编号（考场号 N，S 个座位，地点）。"
    static QString added(const Room& room);

private:
    // add() inside the caller's transaction. Throws ado::Error, and Refusal for a room refused.
    void insert(const Room& room);

    Database& database_;
    DecisionSigner signer_;
};

} // namespace office
