#pragma once

#include "office/Result.h"

#include <QHash>
#include <QList>
#include <QString>

namespace office {

class Database;

// One candidate's arrival at the exam, as the door recorded it.
struct Arrival {
    QString time;     // local time, yyyy-MM-dd HH:mm:ss
    QString computer; // the door's computer (its host name)
    QString login;    // the office's database login at that door
};

// What admitting a candidate at the door did: his arrival recorded now, or the one recorded before.
struct Admission {
    Arrival arrival;
    bool earlier = false; // he had come before: `arrival` is that first one, nothing was written now
};

// How many of a room's seated candidates have come.
struct RoomArrivals {
    int room = 0;   // 考场.编号
    int number = 0; // 考场号
    QString place;
    int seated = 0;
    int arrived = 0;
};

// The table 签到: one row per candidate admitted at the door, written at his first valid scan. Two doors
// that admit one candidate at once write one row: the table's key stands behind it, and the second
// door is told of the first.
class Arrivals {
public:
    explicit Arrivals(Database& database) : database_(database) {}

    // Records the candidate's arrival now, at this computer under this connection's login, unless he
    // has one already.
    Result<Admission> admit(const QString& id);
    // Every candidate's arrival, by identity number.
    Result<QHash<QString, Arrival>> all();
    // Each room in 考场号 order, with its seated candidates and how many of them have come.
    Result<QList<RoomArrivals>> byRoom();

    // The name of this computer as the door records it.
    static QString computer();

private:
    Database& database_;
};

} // namespace office
