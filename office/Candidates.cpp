#include "office/Candidates.h"

#include "db/ado/Recordset.h"
#include "office/Database.h"
#include "office/Guarded.h"
#include "office/PassCheck.h"
#include "office/Statements.h"
#include "office/VerifiedPasses.h"

#include <functional>

namespace office {

namespace {

using statements::isTrue;
using statements::text;

// Rows held at a time while a list of any length is read.
constexpr qint64 RowsPerBatch = 512;

// The review columns first, at fixed positions, then the application columns in the form's order.
enum Position { Id, Reviewed, Passed, Reason, Printed, Room, Seat, Signature, FirstApplication };

// `more` columns, if any, come after the application columns.
QString selectCandidates(const QString& tail, const QStringList& more = {}) {
    return QStringLiteral("select 考生.身份证号码, 审核, 通过, 理由, 打印, 考场编号, 座位号, 考生.签名, ") +
           (registration::applicationColumns() + more).join(QStringLiteral(", ")) +
           QStringLiteral(" from 考生 ") + tail;
}

// Whether the department's signature stands behind the pass of a row of selectCandidates; asked only
// of a row marked passed.
using Vouched = std::function<bool(const ado::Recordset& rs)>;

// The passes as `passes` checked them.
Vouched checkedBy(const VerifiedPasses& passes) {
    return [&passes](const ado::Recordset& rs) {
        return passes.vouchesFor(text(rs.Fields(Id).Value()), text(rs.Fields(Signature).Value()));
    };
}

// Review columns taken as they stand: for the office's own changes, which check the signature with
// their key themselves.
bool asTheyStand(const ado::Recordset&) {
    return true;
}

CandidateState stateOfRow(const ado::Recordset& rs, const Vouched& vouched) {
    ReviewColumns row;
    const QList<registration::ApplicationField>& fields = registration::applicationFields();
    for (int i = 0; i < fields.size() && !row.applicationFilled; ++i)
        if (fields[i].column != u"身份证号码" &&
            !text(rs.Fields(FirstApplication + i).Value()).trimmed().isEmpty())
            row.applicationFilled = true;
    row.reviewed = rs.Fields(Reviewed).Value();
    row.passed = rs.Fields(Passed).Value();
    row.printed = rs.Fields(Printed).Value();
    row.room = rs.Fields(Room).Value();
    row.seat = rs.Fields(Seat).Value();
    const CandidateState marked = stateOf(row);
    if (!hasPassed(marked))
        return marked;
    row.vouched = vouched(rs);
    return stateOf(row);
}

CandidateRecord recordOfRow(const ado::Recordset& rs, const Vouched& vouched) {
    CandidateRecord record;
    record.id = text(rs.Fields(Id).Value());
    record.state = stateOfRow(rs, vouched);
    const QList<registration::ApplicationField>& fields = registration::applicationFields();
    record.application.reserve(fields.size());
    for (int i = 0; i < fields.size(); ++i)
        record.application.append({fields[i], text(rs.Fields(FirstApplication + i).Value())});
    record.reviewed = isTrue(rs.Fields(Reviewed).Value());
    record.passed = isTrue(rs.Fields(Passed).Value());
    record.reason = text(rs.Fields(Reason).Value());
    record.printed = isTrue(rs.Fields(Printed).Value());
    record.room = text(rs.Fields(Room).Value());
    record.seat = text(rs.Fields(Seat).Value());
    return record;
}

} // namespace

Failure Candidates::noSuchCandidate(const QString& id) {
    return Failure{QStringLiteral("没有身份证号码为 %1 的考生。").arg(id)};
}

std::optional<CandidateNow> Candidates::now(ado::Connection& connection, const QString& id,
                                            const std::optional<QString>& examDate) {
    // With an exam date, the signer's columns from the same row: the payload's own, the room's 考场号.
    const QString sql = examDate
                            ? selectCandidates(QStringLiteral("left join 考场 on 考生.考场编号 = 考场.编号 "
                                                              "where 考生.身份证号码 = ?"),
                                               DecisionSigner::rowColumnsWithoutPhoto())
                            : selectCandidates(QStringLiteral("where 身份证号码 = ?"));
    std::optional<CandidateNow> candidate;
    statements::forEachRow(connection, sql, {id}, [&](const ado::Recordset& rs) {
        candidate = CandidateNow{stateOfRow(rs, asTheyStand), text(rs.Fields(Reason).Value()),
                                 text(rs.Fields(Room).Value()), text(rs.Fields(Seat).Value()), std::nullopt};
        if (examDate)
            candidate->signing = DecisionSigner::rowWithoutPhoto(connection, rs, *examDate);
    });
    return candidate;
}

Result<CandidateRecord> Candidates::find(const QString& id) {
    Result<CandidateWithPhoto> found = findWithPhoto(id);
    if (!found)
        return found.failure();
    return std::move(found).value().record;
}

Result<CandidateWithPhoto> Candidates::findWithPhoto(const QString& id) {
    return guarded([&]() -> Result<CandidateWithPhoto> {
        std::optional<CandidateForDecision> found = forDecision(database_.connection(), id, std::nullopt);
        if (!found)
            return noSuchCandidate(id);
        return std::move(found->shown);
    });
}

std::optional<CandidateForDecision> Candidates::forDecision(ado::Connection& connection, const QString& id,
                                                            const std::optional<QString>& examDate) {
    // The payload's columns bring the room's 考场号, and for a window the photo; its 地点 comes from the
    // same join. His pass is checked over exactly what is read, so that the window and the decision see
    // one state. A decision needs the photo's digest only, which the office keeps (PhotoDigest).
    const bool withPhoto = !examDate;
    const PassCheck check = PassCheck::read();
    const QString checkedDate =
        examDate ? *examDate : (check.checks() ? DecisionSigner::examDate(connection) : QString());
    const auto signedRow = [&](const ado::Recordset& rs, const QString& date) {
        return withPhoto ? DecisionSigner::rowOf(rs, date)
                         : DecisionSigner::rowWithoutPhoto(connection, rs, date);
    };
    const Vouched vouched = [&](const ado::Recordset& rs) {
        return check.vouchesFor(signedRow(rs, checkedDate));
    };
    std::optional<CandidateForDecision> found;
    statements::forEachRow(
        connection,
        selectCandidates(
            QStringLiteral("left join 考场 on 考生.考场编号 = 考场.编号 where 考生.身份证号码 = ?"),
            (withPhoto ? registration::TicketPayload::rowColumns() : DecisionSigner::rowColumnsWithoutPhoto())
                << QStringLiteral("考场.地点") << QStringLiteral("考生.提交时间")),
        {id}, [&](const ado::Recordset& rs) {
            CandidateForDecision candidate{
                {recordOfRow(rs, vouched),
                 withPhoto ? rs.Fields(QStringLiteral("照片")).Value().toByteArray() : QByteArray()},
                std::nullopt,
                QString()};
            CandidateRecord& record = candidate.shown.record;
            record.photoSize = candidate.shown.photo.size();
            record.roomNumber = text(rs.Fields(QStringLiteral("考场号")).Value());
            record.place = text(rs.Fields(QStringLiteral("地点")).Value());
            record.submitted = text(rs.Fields(QStringLiteral("提交时间")).Value());
            if (examDate)
                candidate.signing = signedRow(rs, *examDate);
            candidate.photoDigest = candidate.signing
                                        ? candidate.signing->payload.photoDigest
                                        : registration::TicketPayload::digestOf(candidate.shown.photo);
            found = std::move(candidate);
        });
    return found;
}

Result<QList<CandidateRecord>> Candidates::all() {
    QList<CandidateRecord> records;
    if (Result<qint64> read = forEach([&](const CandidateRecord& record) { records.append(record); }); !read)
        return read.failure();
    return records;
}

Result<qint64> Candidates::forEach(const std::function<void(const CandidateRecord& record)>& record) {
    return guarded([&]() -> Result<qint64> {
        const VerifiedPasses passes = VerifiedPasses::read(database_);
        const Vouched vouched = checkedBy(passes);
        qint64 count = 0;
        statements::streamRows(database_.connection(),
                               selectCandidates(QStringLiteral("order by 身份证号码")), {}, RowsPerBatch,
                               [&](const ado::Recordset& rs) {
                                   record(recordOfRow(rs, vouched));
                                   ++count;
                               });
        return count;
    });
}

Result<QByteArray> Candidates::photo(const QString& id) {
    return guarded([&]() -> Result<QByteArray> {
        std::optional<QByteArray> bytes;
        statements::forEachRow(database_.connection(),
                               QStringLiteral("select 照片 from 考生 where 身份证号码 = ?"), {id},
                               [&](const ado::Recordset& rs) { bytes = rs.Fields(0).Value().toByteArray(); });
        if (!bytes)
            return noSuchCandidate(id);
        return *bytes;
    });
}

} // namespace office
