/*
 * Renews signatures that a change of the exam date or of a room's number would break, since both
 * are part of the signed text. A Change is constructed before such a change, while the old
 * signatures still verify, and signs the same candidates again after it. For changes already made,
 * resign() looks through the audit log for an earlier date and room number under which a stored
 * signature still verifies, and signs only the rows it can explain so. Both ways write an audit
 * row for each new signature.
 */
#include "office/Resigning.h"

#include "db/ado/Recordset.h"
#include "office/AuditLog.h"
#include "office/CandidateQuery.h"
#include "office/Database.h"
#include "office/Guarded.h"
#include "office/PassCheck.h"
#include "office/Statements.h"
#include "office/Transaction.h"
#include "registration/DecisionSignature.h"
#include "registration/PublicKey.h"
#include "registration/TicketCode.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace office {

namespace {

// A candidate marked passed whose row holds a signature, as read with one exam date.
struct SignedRow {
    QString roomId; // 考生.考场编号; empty when none
    DecisionSigner::Row row;
};

// The candidates marked passed with a stored signature (only those seated in room `room`, when given),
// in identity-number order, their payload read with `examDate`. Throws ado::Error.
QList<SignedRow> signedRows(Database& database, const QString& examDate, std::optional<int> room) {
    // The left join keeps passed candidates who have no room yet. The room's id gets an alias of
    // its own because it is read by name below, apart from the payload's columns.
    QString sql = QStringLiteral("select ") +
                  registration::TicketPayload::rowColumns().join(QStringLiteral(", ")) +
                  QStringLiteral(", 考生.考场编号 as 考场编号 from 考生 left join 考场 on 考生.考场编号 = "
                                 "考场.编号 where ") +
                  CandidateQuery::passedCondition(database.engine()) +
                  QStringLiteral(" and coalesce(考生.签名, '') <> ''");
    QVariantList values;
    if (room) {
        sql += QStringLiteral(" and 考生.考场编号 = ?");
        values << *room;
    }
    QList<SignedRow> rows;
    statements::forEachRow(database.connection(), sql + QStringLiteral(" order by 考生.身份证号码"), values,
                           [&](const ado::Recordset& rs) {
                               rows.append({statements::text(rs.Fields(QStringLiteral("考场编号")).Value()),
                                            DecisionSigner::rowOf(rs, examDate)});
                           });
    return rows;
}

// The passes whose signature verifies now with Model/Office.pub; none while the file does not exist
// (nothing is signed then). Throws ado::Error.
QList<DecisionSigner::Row> vouchedNow(Database& database, std::optional<int> room) {
    const PassCheck check = PassCheck::read();
    // vouchesFor accepts each row when no key is installed, so without this return all passes with
    // a stored signature would count as signed.
    if (!check.checks())
        return {};
    QList<DecisionSigner::Row> vouched;
    for (const SignedRow& signedRow :
         signedRows(database, DecisionSigner::examDate(database.connection()), room))
        if (check.vouchesFor(signedRow.row))
            vouched.append(signedRow.row);
    return vouched;
}

// A row counts as seated when its payload has a seat: five rows, three of them with seats, give
// passes 5 and seated 3.
SignedPasses counted(const QList<DecisionSigner::Row>& rows) {
    SignedPasses passes;
    passes.passes = int(rows.size());
    for (const DecisionSigner::Row& row : rows)
        if (!row.payload.seat.isEmpty())
            ++passes.seated;
    return passes;
}

// What the database held before: every value of 考试日期 that the audit rows of parameter changes name,
// and for each room (by 编号) every 考场号 that those of room changes name. Throws ado::Error.
struct EarlierValues {
    QSet<QString> dates;
    QHash<QString, QSet<QString>> roomNumbers;

    static EarlierValues read(Database& database) {
        // The space after the second number is part of the match: "编号=3 考场号=12 " followed by more
        // text gives room 3 the number 12, while a value ending right after the number gives
        // nothing.
        static const QRegularExpression room(QStringLiteral("^编号=(\\d+) 考场号=(\\d+) "));
        const QString date = QStringLiteral("考试日期=");
        EarlierValues earlier;
        statements::forEachRow(
            database.connection(),
            QStringLiteral("select 操作, 旧值, 新值 from 操作记录 where 操作 in (?, ?)"),
            {AuditLog::parameter(), AuditLog::roomChange()}, [&](const ado::Recordset& rs) {
                const bool parameter = statements::text(rs.Fields(0).Value()) == AuditLog::parameter();
                // Both the old and the new value are read, so a date changed from A to B and then
                // from B to C leaves A, B and C to try.
                for (int column : {1, 2}) {
                    const QString value = statements::text(rs.Fields(column).Value());
                    if (parameter && value.startsWith(date))
                        earlier.dates.insert(value.mid(date.size()));
                    else if (const QRegularExpressionMatch m = room.match(value); !parameter && m.hasMatch())
                        earlier.roomNumbers[m.captured(1)].insert(m.captured(2));
                }
            });
        return earlier;
    }

    // The exam date and 考场号 of before that `signedRow`'s signature verifies over, with the rest of
    // his row as it is now; nullopt when none does.
    std::optional<registration::TicketPayload> explaining(const SignedRow& signedRow,
                                                          const registration::PublicKey& key) const {
        const std::optional<QByteArray> signature =
            registration::DecisionSignature::fromStored(signedRow.row.storedSignature);
        if (!signature)
            return std::nullopt;
        const registration::TicketPayload& now = signedRow.row.payload;
        // The present number is tried as well, since perhaps only the date has changed. A
        // candidate without a room gets the empty number alone, as no room's history applies to
        // him.
        QSet<QString> numbers{now.room};
        if (!now.room.isEmpty())
            numbers.unite(roomNumbers.value(signedRow.roomId));
        QSet<QString> allDates = dates;
        allDates.insert(now.examDate);
        // Tries each date with each number, so two dates and three numbers take up to six
        // verifications. Only these two fields vary: if another signed field, such as the seat,
        // was altered after signing, no pair verifies and the row stays unexplained.
        for (const QString& date : allDates)
            for (const QString& number : numbers) {
                registration::TicketPayload before = now;
                before.examDate = date;
                before.room = number;
                if (registration::TicketCode{before.canonical(), *signature}.verified(key))
                    return before;
            }
        return std::nullopt;
    }
};

QString signedWith(const registration::TicketPayload& payload) {
    QString text = QStringLiteral("考试日期=") + payload.examDate;
    if (!payload.room.isEmpty())
        text += QStringLiteral(" 考场号=") + payload.room;
    return text;
}

} // namespace

// Counts what a change would break, without writing anything or needing the signing key.
Result<SignedPasses> Resigning::affected(std::optional<int> room) {
    return guarded([&]() -> Result<SignedPasses> { return counted(vouchedNow(database_, room)); });
}

Result<SignedPasses> Resigning::resign(std::optional<int> room) {
    // The keys are checked before the transaction opens, so a missing one is reported before any
    // row is read or signed.
    if (!signer_.hasKey())
        return Failure{QStringLiteral("重新签名须持有签名密钥：") + signer_.howToGiveKey()};
    if (Result<void> ready = signer_.ready(); !ready)
        return ready.failure();
    // explaining() verifies against this key directly, not through a PassCheck.
    const std::optional<registration::PublicKey> key =
        registration::PublicKey::read(registration::PublicKey::path());
    if (!key)
        return Failure{QStringLiteral("无法读取公钥 %1。").arg(registration::PublicKey::path())};
    return guarded([&]() -> Result<SignedPasses> {
        ado::Connection& connection = database_.connection();
        Transaction transaction(connection);
        const DecisionSigner::Batch signing = signer_.batch(connection);
        const EarlierValues earlier = EarlierValues::read(database_);
        SignedPasses outcome;
        // The rows are read with the batch's own exam date, so the payload checked here carries
        // the date the batch signs with.
        for (const SignedRow& signedRow : signedRows(database_, *signing.examDate(), room)) {
            if (signing.vouchesFor(signedRow.row))
                continue; // nothing to mend
            const std::optional<registration::TicketPayload> before = earlier.explaining(signedRow, *key);
            if (!before) {
                // Such a row keeps its old signature and is only counted; signing it would confirm
                // contents that no recorded change accounts for.
                ++outcome.unexplained;
                continue;
            }
            const registration::TicketPayload& now = signedRow.row.payload;
            signing.sign(now.id, signedRow.row);
            // The audit row sets the date and number the old signature stood for against those the
            // new one covers.
            AuditLog(database_).write(AuditLog::resign(), now.id, signedWith(*before), signedWith(now));
            ++outcome.passes;
            if (!now.seat.isEmpty())
                ++outcome.seated;
        }
        // The new signatures and their audit rows are committed together; a return or exception
        // before this point commits none of them.
        transaction.commit();
        return outcome;
    });
}

// Must run before the change is written: it picks the passes that verify under the present values,
// and afterwards they no longer would. A constructor cannot return a Failure, so a refusal is
// thrown.
Resigning::Change::Change(Database& database, const DecisionSigner& signer, std::optional<int> room,
                          const QString& what)
    : database_(database), signer_(signer) {
    const QList<DecisionSigner::Row> vouched = vouchedNow(database, room);
    passes_ = counted(vouched);
    // With no signed pass at stake the change needs no signing key, and the empty ids_ makes
    // signAgain do nothing.
    if (vouched.isEmpty())
        return;
    if (!signer.hasKey())
        throw Refusal{
            Failure{QStringLiteral("修改%1会使 %2 名考生已签名的审核通过（其中 %3 名已安排座位）失效，"
                                   "须在修改的同时用签名密钥重新签名，未做任何更改：%4")
                        .arg(what)
                        .arg(passes_.passes)
                        .arg(passes_.seated)
                        .arg(signer.howToGiveKey())}};
    if (Result<void> ready = signer.ready(); !ready)
        throw Refusal{ready.failure()};
    // Only the ids are kept, because the payloads read here still hold the values from before the
    // change.
    for (const DecisionSigner::Row& row : vouched)
        ids_.append(row.payload.id);
}

// To be called once the change is written. The candidates are those found by the constructor; they
// are not looked up again, as their old signatures no longer verify by now.
SignedPasses Resigning::Change::signAgain(const QString& oldValue, const QString& newValue) const {
    if (ids_.isEmpty())
        return passes_;
    // A batch made now reads the exam date as the change has left it.
    const DecisionSigner::Batch signing = signer_.batch(database_.connection());
    for (const QString& id : ids_) {
        // Signs by id alone, unlike resign(), which hands over the row it has just read.
        signing.sign(id);
        AuditLog(database_).write(AuditLog::resign(), id, oldValue, newValue);
    }
    return passes_;
}

} // namespace office
