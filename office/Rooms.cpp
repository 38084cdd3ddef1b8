#include "office/Rooms.h"

#include "db/ado/Recordset.h"
#include "office/AuditLog.h"
#include "office/Database.h"
#include "office/Guarded.h"
#include "office/Statements.h"
#include "office/Transaction.h"

namespace office {

namespace {

using statements::text;

QString describe(const Room& room) {
    return QStringLiteral("编号=%1 考场号=%2 地点=%3 座位数=%4")
        .arg(room.id)
        .arg(room.number)
        .arg(room.place, room.seats ? QString::number(*room.seats) : QString());
}

// A room from a row of 编号, 考场号, 地点, 座位数 (and the number seated, when selected).
Room roomOfRow(const ado::Recordset& rs) {
    Room room;
    room.id = int(rs.Fields(0).Value().toLongLong());
    room.number = int(rs.Fields(1).Value().toLongLong());
    room.place = text(rs.Fields(2).Value());
    if (!rs.Fields(3).IsNull())
        room.seats = int(rs.Fields(3).Value().toLongLong());
    if (rs.FieldCount() > 4)
        room.seated = int(rs.Fields(4).Value().toLongLong());
    return room;
}

std::optional<Room> findRoom(ado::Connection& connection, int id) {
    std::optional<Room> found;
    statements::forEachRow(connection,
                           QStringLiteral("select 编号, 考场号, 地点, 座位数 from 考场 where 编号 = ?"), {id},
                           [&](const ado::Recordset& rs) { found = roomOfRow(rs); });
    return found;
}

// The 编号 of a room other than `exceptId` whose 考场号 is `number`: the ticket shows 考场号, so no two
// rooms may share one.
std::optional<int> roomNumbered(ado::Connection& connection, int number, int exceptId) {
    const std::optional<QVariant> id = statements::firstValue(
        connection, QStringLiteral("select 编号 from 考场 where 考场号 = ? and 编号 <> ?"),
        {number, exceptId});
    return id ? std::optional<int>(int(id->toLongLong())) : std::nullopt;
}

Failure numberTaken(int number, int holder) {
    return Failure{QStringLiteral("考场号 %1 已是编号为 %2 的考场的考场号，两个考场不能用同一个考场号。")
                       .arg(number)
                       .arg(holder)};
}

std::optional<int> wholeNumber(const QString& text) {
    bool ok = false;
    const int number = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

Failure Rooms::noSuchRoom(int id) {
    return Failure{QStringLiteral("没有编号为 %1 的考场。").arg(id)};
}

QStringList Rooms::columns() {
    return {QStringLiteral("考场号"), QStringLiteral("地点"), QStringLiteral("座位数")};
}

Result<QList<Room>> Rooms::list() {
    return guarded([&]() -> Result<QList<Room>> {
        QList<Room> rooms;
        statements::forEachRow(
            database_.connection(),
            QStringLiteral(
                "select 编号, 考场号, 地点, 座位数, (select count(*) from 考生 where 考生.考场编号 = "
                "考场.编号 and 考生.座位号 is not null) from 考场 order by 考场号, 编号"),
            {}, [&](const ado::Recordset& rs) { rooms.append(roomOfRow(rs)); });
        return rooms;
    });
}

QString Rooms::added(const Room& room) {
    return QStringLiteral("已添加考场 %1（考场号 %2，%3 个座位，%4）。")
        .arg(room.id)
        .arg(room.number)
        .arg(room.seats.value_or(0))
        .arg(room.place);
}

void Rooms::insert(const Room& room) {
    if (room.id < 1)
        throw Refusal{Failure{QStringLiteral("考场编号必须是正整数。")}};
    if (room.number < 1)
        throw Refusal{Failure{QStringLiteral("考场号必须是正整数。")}};
    if (!room.seats || *room.seats < 1)
        throw Refusal{Failure{QStringLiteral("座位数必须是正整数。")}};
    ado::Connection& connection = database_.connection();
    if (findRoom(connection, room.id))
        throw Refusal{Failure{QStringLiteral("编号为 %1 的考场已经存在。").arg(room.id)}};
    if (const std::optional<int> holder = roomNumbered(connection, room.number, room.id))
        throw Refusal{numberTaken(room.number, *holder)};
    statements::execute(connection,
                        QStringLiteral("insert into 考场 (编号, 考场号, 地点, 座位数) values (?, ?, ?, ?)"),
                        {room.id, room.number, room.place, *room.seats});
    AuditLog(database_).write(AuditLog::roomChange(), QString(), QString(), describe(room));
}

Result<void> Rooms::add(const Room& room) {
    return guarded([&]() -> Result<void> {
        Transaction transaction(database_.connection());
        insert(room);
        transaction.commit();
        return {};
    });
}

Result<Room> Rooms::addNext(Room room) {
    return guarded([&]() -> Result<Room> {
        ado::Connection& connection = database_.connection();
        Transaction transaction(connection);
        room.id =
            int(statements::scalar(connection, QStringLiteral("select max(编号) from 考场")).toLongLong()) +
            1;
        insert(room);
        transaction.commit();
        return room;
    });
}

Result<QList<SeatedCandidate>> Rooms::seated(int id) {
    return guarded([&]() -> Result<QList<SeatedCandidate>> {
        ado::Connection& connection = database_.connection();
        if (!findRoom(connection, id))
            return noSuchRoom(id);
        QList<SeatedCandidate> candidates;
        statements::forEachRow(connection,
                               QStringLiteral("select 座位号, 姓名, 身份证号码, 应聘岗位, 试卷语言 from 考生 "
                                              "where 考场编号 = ? and 座位号 is not null order by 座位号"),
                               {id}, [&](const ado::Recordset& rs) {
                                   candidates.append({int(rs.Fields(0).Value().toLongLong()),
                                                      text(rs.Fields(1).Value()), text(rs.Fields(2).Value()),
                                                      text(rs.Fields(3).Value()),
                                                      text(rs.Fields(4).Value())});
                               });
        return candidates;
    });
}

Result<SignedPasses> Rooms::set(int id, const QString& column, const QString& value) {
    if (!columns().contains(column))
        return Failure{QStringLiteral("考场没有“%1”这一列（可改：%2）。").arg(column, columns().join(u'、'))};
    const std::optional<int> number = wholeNumber(value);
    if (column != QStringLiteral("地点") && !number)
        return Failure{QStringLiteral("%1必须是整数：%2").arg(column, value)};
    if (column != QStringLiteral("地点") && *number < 1)
        return Failure{QStringLiteral("%1必须是正整数。").arg(column)};
    return guarded([&]() -> Result<SignedPasses> {
        ado::Connection& connection = database_.connection();
        Transaction transaction(connection);
        const std::optional<Room> before = findRoom(connection, id);
        if (!before)
            return noSuchRoom(id);
        Room after = *before;
        std::optional<Resigning::Change> resigning;
        if (column == QStringLiteral("座位数")) {
            const qlonglong highest =
                statements::scalar(connection,
                                   QStringLiteral("select max(座位号) from 考生 where 考场编号 = ?"), {id})
                    .toLongLong();
            if (highest > *number)
                return Failure{
                    QStringLiteral("考场 %1 的 %2 号座位已有考生，座位数不能少于 %2。").arg(id).arg(highest)};
            after.seats = *number;
        } else if (column == QStringLiteral("考场号")) {
            if (const std::optional<int> holder = roomNumbered(connection, *number, id))
                return numberTaken(*number, *holder);
            if (*number != before->number)
                resigning.emplace(database_, signer_, id, QStringLiteral("考场 %1 的考场号").arg(id));
            after.number = *number;
        } else {
            after.place = value;
        }
        statements::execute(
            connection, QStringLiteral("update 考场 set 考场号 = ?, 地点 = ?, 座位数 = ? where 编号 = ?"),
            {after.number, after.place, after.seats ? QVariant(*after.seats) : QVariant(), id});
        AuditLog(database_).write(AuditLog::roomChange(), QString(), describe(*before), describe(after));
        const SignedPasses resigned =
            resigning ? resigning->signAgain(QStringLiteral("考场号=%1").arg(before->number),
                                             QStringLiteral("考场号=%1").arg(after.number))
                      : SignedPasses{};
        transaction.commit();
        return resigned;
    });
}

} // namespace office
