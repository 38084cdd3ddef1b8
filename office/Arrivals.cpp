#include "office/Arrivals.h"

#include "db/ado/Recordset.h"
#include "office/Database.h"
#include "office/Guarded.h"
#include "office/Rooms.h"
#include "office/Statements.h"

#include <QDateTime>
#include <QSysInfo>
#include <optional>

namespace office {

namespace {

using statements::text;

std::optional<Arrival> arrivalOf(ado::Connection& connection, const QString& id) {
    std::optional<Arrival> found;
    statements::forEachRow(connection,
                           QStringLiteral("select 时间, 计算机, 登录名 from 签到 where 身份证号码 = ?"), {id},
                           [&](const ado::Recordset& rs) {
                               found = Arrival{text(rs.Fields(0).Value()), text(rs.Fields(1).Value()),
                                               text(rs.Fields(2).Value())};
                           });
    return found;
}

} // namespace

QString Arrivals::computer() {
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QStringLiteral("?") : name;
}

Result<Admission> Arrivals::admit(const QString& id) {
    return guarded([&]() -> Result<Admission> {
        ado::Connection& connection = database_.connection();
        if (const std::optional<Arrival> before = arrivalOf(connection, id))
            return Admission{*before, true};
        const Arrival now{QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                          computer(), database_.config().login};
        try {
            statements::execute(
                connection,
                QStringLiteral("insert into 签到 (身份证号码, 时间, 计算机, 登录名) values (?, ?, ?, ?)"),
                {id, now.time, now.computer, now.login});
        } catch (const ado::Error&) {
            // Another door may have admitted him since the look-up: its row is the arrival.
            if (const std::optional<Arrival> meanwhile = arrivalOf(connection, id))
                return Admission{*meanwhile, true};
            throw;
        }
        return Admission{now, false};
    });
}

Result<QHash<QString, Arrival>> Arrivals::all() {
    return guarded([&]() -> Result<QHash<QString, Arrival>> {
        QHash<QString, Arrival> arrivals;
        statements::forEachRow(database_.connection(),
                               QStringLiteral("select 身份证号码, 时间, 计算机, 登录名 from 签到"), {},
                               [&](const ado::Recordset& rs) {
                                   arrivals.insert(text(rs.Fields(0).Value()),
                                                   {text(rs.Fields(1).Value()), text(rs.Fields(2).Value()),
                                                    text(rs.Fields(3).Value())});
                               });
        return arrivals;
    });
}

Result<QList<RoomArrivals>> Arrivals::byRoom() {
    const Result<QList<Room>> rooms = Rooms(database_).list();
    if (!rooms)
        return rooms.failure();
    return guarded([&]() -> Result<QList<RoomArrivals>> {
        QHash<int, int> arrived; // 考场.编号: candidates seated there who have come
        statements::forEachRow(
            database_.connection(),
            QStringLiteral("select 考生.考场编号, count(*) from 签到 join 考生 on "
                           "考生.身份证号码 = 签到.身份证号码 where 考生.考场编号 is not null "
                           "and 考生.座位号 is not null group by 考生.考场编号"),
            {}, [&](const ado::Recordset& rs) {
                arrived.insert(int(rs.Fields(0).Value().toLongLong()),
                               int(rs.Fields(1).Value().toLongLong()));
            });
        QList<RoomArrivals> counts;
        for (const Room& room : *rooms)
            counts.append({room.id, room.number, room.place, room.seated, arrived.value(room.id)});
        return counts;
    });
}

} // namespace office
