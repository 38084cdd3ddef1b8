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
    // Sets one column of the room: 考场号, 地点 or 座位数 (columns()), from its text. A new 考场号 signs
    // again, in the same transaction, the passes of the candidates seated there (the outcome says how
    // many), and is refused without the key while there are such passes.
    Result<SignedPasses> set(int id, const QString& column, const QString& value);

    static QStringList columns();

    // "没有编号为 N 的考场。"
    static Failure noSuchRoom(int id);

private:
    Database& database_;
    DecisionSigner signer_;
};

} // namespace office
