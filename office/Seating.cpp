#include "office/Seating.h"
#include "office/RegistrationSchema.h"

#include "db/ado/Recordset.h"
#include "office/AuditLog.h"
#include "office/Candidates.h"
#include "office/Database.h"
#include "office/Guarded.h"
#include "office/Rooms.h"
#include "office/Statements.h"
#include "office/Transaction.h"

#include <QSet>
#include <algorithm>
#include <optional>
#include <tuple>

namespace office {

namespace {

using statements::text;

// What automatic seating orders passed candidates by: paper language, then post, then identity number.
struct SeatingOrder {
    QString id;
    QString language;
    QString post;
};

QString seatText(const QString& room, const QString& seat) {
    return room.isEmpty() || seat.isEmpty() ? QString() : QStringLiteral("考场%1 座位%2").arg(room, seat);
}

void storeSeat(Database& database, const DecisionSigner::Batch& signing, const QString& id, int room,
               int seat, const QString& oldSeat) {
    statements::execute(database.connection(),
                        QStringLiteral("update %1 set 考场编号 = ?, 座位号 = ? where 身份证号码 = ?")
                            .arg(RegistrationSchema::candidateRows(database.connection())),
                        {room, seat, id});
    AuditLog(database).write(AuditLog::seat(), id, oldSeat,
                             seatText(QString::number(room), QString::number(seat)));
    signing.sign(id);
}

} // namespace

Result<void> Seating::assign(const QString& id, int room, int seat) {
    if (seat < 1)
        return Failure{QStringLiteral("座位号必须是正整数。")};
    if (Result<void> ready = signer_.ready(); !ready)
        return ready;
    return guarded([&]() -> Result<void> {
        ado::Connection& connection = database_.connection();
        Transaction transaction(connection);
        const DecisionSigner::Batch signing = signer_.batch(connection);
        // The row once: its state, what the signature check needs and the seat it has now.
        const std::optional<CandidateNow> candidate = Candidates::now(connection, id, signing.examDate());
        if (!candidate)
            return Candidates::noSuchCandidate(id);
        if (!hasPassed(candidate->state))
            return Failure{QStringLiteral("考生 %1 的状态是%2，只有通过审核的考生才能安排座位。")
                               .arg(id, stateName(candidate->state))};
        if (!signing.vouchesFor(candidate->signing))
            return Failure{QStringLiteral("考生 %1 的审核通过没有有效的后台签名（不是后台审核的，或审核后"
                                          "资料被改动过），请重新审核后再安排座位。")
                               .arg(id)};
        bool roomFound = false;
        QVariant capacity;
        statements::forEachRow(connection, QStringLiteral("select 座位数 from 考场 where 编号 = ?"), {room},
                               [&](const ado::Recordset& rs) {
                                   roomFound = true;
                                   capacity = rs.Fields(0).Value();
                               });
        if (!roomFound)
            return Rooms::noSuchRoom(room);
        if (text(capacity).isEmpty())
            return Failure{QStringLiteral("考场 %1 还没有设置座位数。").arg(room)};
        if (seat < 1 || seat > capacity.toLongLong())
            return Failure{QStringLiteral("考场 %1 有 %2 个座位，没有 %3 号座位。")
                               .arg(room)
                               .arg(capacity.toLongLong())
                               .arg(seat)};
        const QString holder = text(statements::scalar(
            connection,
            QStringLiteral(
                "select 身份证号码 from 考生 where 考场编号 = ? and 座位号 = ? and 身份证号码 <> ?"),
            {room, seat, id}));
        if (!holder.isEmpty())
            return Failure{
                QStringLiteral("考场 %1 的 %2 号座位已安排给考生 %3。").arg(room).arg(seat).arg(holder)};
        if (candidate->room == QString::number(room) && candidate->seat == QString::number(seat))
            return {};
        storeSeat(database_, signing, id, room, seat, seatText(candidate->room, candidate->seat));
        transaction.commit();
        return {};
    });
}

Result<AutoSeating> Seating::assignAll() {
    if (Result<void> ready = signer_.ready(); !ready)
        return ready.failure();
    return guarded([&]() -> Result<AutoSeating> {
        ado::Connection& connection = database_.connection();
        Transaction transaction(connection);
        const DecisionSigner::Batch signing = signer_.batch(connection);

        // Marked passed, with a seat or without; the flags bound, as every engine compares a flag so.
        QList<SeatingOrder> marked;
        statements::forEachRow(
            connection,
            QStringLiteral("select 身份证号码, 试卷语言, 应聘岗位 from 考生 where 审核 = ? and 通过 = ?"),
            {true, true}, [&](const ado::Recordset& rs) {
                marked.append(
                    {text(rs.Fields(0).Value()), text(rs.Fields(1).Value()), text(rs.Fields(2).Value())});
            });
        // Sorted here rather than by the engine: engines order empty values and Chinese text differently.
        std::sort(marked.begin(), marked.end(), [](const SeatingOrder& a, const SeatingOrder& b) {
            return std::tie(a.language, a.post, a.id) < std::tie(b.language, b.post, b.id);
        });
        // The state function decides who has passed; the query above only narrows the rows read. A pass
        // that the signature does not vouch for (未验证) gets no seat and no signature, and one that has
        // a seat keeps it unsigned: both are counted, to be reviewed again.
        AutoSeating outcome;
        QList<SeatingOrder> candidates; // passed, vouched for, without a seat
        for (const SeatingOrder& order : marked) {
            const auto candidate = Candidates::now(connection, order.id, signing.examDate());
            if (!candidate || !hasPassed(candidate->state))
                continue;
            if (!signing.vouchesFor(candidate->signing))
                ++outcome.unvouched;
            else if (candidate->state == CandidateState::Passed)
                candidates << order;
        }

        struct RoomSeats {
            int id;
            qint64 capacity;
        };
        QList<RoomSeats> rooms;
        statements::forEachRow(
            connection,
            QStringLiteral("select 编号, 座位数 from 考场 where 座位数 > 0 order by 考场号, 编号"), {},
            [&](const ado::Recordset& rs) {
                rooms.append({int(rs.Fields(0).Value().toLongLong()), rs.Fields(1).Value().toLongLong()});
            });

        // Each room's free seats, from 1 upwards, no more than there are candidates to seat.
        QList<QList<int>> free;
        for (const RoomSeats& room : rooms) {
            QSet<qint64> taken;
            statements::forEachRow(
                connection,
                QStringLiteral("select 座位号 from 考生 where 考场编号 = ? and 座位号 is not null"),
                {room.id},
                [&](const ado::Recordset& rs) { taken.insert(rs.Fields(0).Value().toLongLong()); });
            QList<int> seats;
            for (qint64 seat = 1; seat <= room.capacity && seats.size() < candidates.size(); ++seat)
                if (!taken.contains(seat))
                    seats << int(seat);
            free << seats;
        }
        // freeAfter[r]: the free seats of the rooms after room r.
        QList<qsizetype> freeAfter(free.size(), 0);
        for (qsizetype r = free.size() - 1; r > 0; --r)
            freeAfter[r - 1] = freeAfter[r] + free[r].size();

        qsizetype next = 0;
        for (qsizetype r = 0; r < rooms.size() && next < candidates.size(); ++r) {
            bool seatedHere = false;
            for (int seat : free[r]) {
                if (next >= candidates.size())
                    break;
                // A new paper language starts in the next room when the rooms after this one still
                // seat everyone waiting; otherwise it goes on here, so that nobody loses a seat to the
                // grouping.
                if (seatedHere && candidates[next].language != candidates[next - 1].language &&
                    freeAfter[r] >= candidates.size() - next)
                    break;
                // A candidate in the Passed state has no whole seat, so there is no old seat to log.
                storeSeat(database_, signing, candidates[next++].id, rooms[r].id, seat, QString());
                seatedHere = true;
                ++outcome.seated;
            }
        }
        outcome.unseated = int(candidates.size() - next);
        transaction.commit();
        return outcome;
    });
}

} // namespace office
