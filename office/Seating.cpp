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

namespace office {

namespace {

using statements::text;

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

namespace {

QString changedSincePreview() {
    return QStringLiteral("预览之后考生或考场已有变动，座位未安排，请重新预览后再确认。");
}

// What both the preview and the seating need before they read: a seed that is no negative number, and
// the key once Model/Office.pub exists.
Result<void> readyToSeat(const SeatingOptions& options, const DecisionSigner& signer) {
    if (options.shuffleSeed && *options.shuffleSeed < 0)
        return Failure{QStringLiteral("随机种子必须是 0 或正整数。")};
    return signer.ready();
}

} // namespace

bool Seating::isChangedSincePreview(const Failure& failure) {
    return failure.message == changedSincePreview();
}

Result<SeatingPlan> Seating::preview(const SeatingOptions& options) {
    if (Result<void> ready = readyToSeat(options, signer_); !ready)
        return ready.failure();
    return guarded([&]() -> Result<SeatingPlan> {
        ado::Connection& connection = database_.connection();
        // One consistent reading of candidates and rooms; the guard rolls back what it never writes.
        Transaction transaction(connection);
        return SeatingPlan::workOut(connection, signer_.batch(connection), options);
    });
}

Result<AutoSeating> Seating::assignAll(const SeatingOptions& options,
                                       const std::optional<SeatingPlan>& previewed) {
    if (Result<void> ready = readyToSeat(options, signer_); !ready)
        return ready.failure();
    return guarded([&]() -> Result<AutoSeating> {
        ado::Connection& connection = database_.connection();
        Transaction transaction(connection);
        const DecisionSigner::Batch signing = signer_.batch(connection);
        const SeatingPlan plan = SeatingPlan::workOut(connection, signing, options);
        if (previewed && plan != *previewed)
            return Failure{changedSincePreview()};
        // A candidate in the Passed state has no whole seat, so there is no old seat to log.
        for (const PlannedSeat& seat : plan.seats)
            storeSeat(database_, signing, seat.candidate.id, seat.room, seat.seat, QString());
        if (options.shuffleSeed && !plan.seats.isEmpty())
            AuditLog(database_).write(AuditLog::autoSeating(), QString(), QString(),
                                      QStringLiteral("组内随机，种子 %1：安排 %2 名考生")
                                          .arg(*options.shuffleSeed)
                                          .arg(plan.seats.size()));
        transaction.commit();
        return AutoSeating{int(plan.seats.size()), plan.unseated(LeftUnseated::Reason::RoomsFull),
                           plan.unseated(LeftUnseated::Reason::Unvouched)};
    });
}

} // namespace office
