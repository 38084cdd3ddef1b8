#include "office/Review.h"
#include "office/RegistrationSchema.h"

#include "office/AuditLog.h"
#include "office/Candidates.h"
#include "office/Database.h"
#include "office/DecidedApplication.h"
#include "office/Guarded.h"
#include "office/Statements.h"
#include "office/Transaction.h"

namespace office {

namespace {

QString decisionText(bool passed, const QString& reason) {
    return passed ? QStringLiteral("通过") : QStringLiteral("未通过：") + reason;
}

} // namespace

Result<void> Review::pass(const QString& id, const std::optional<ShownApplication>& shown) {
    return decide(id, true, QString(), shown);
}

Result<void> Review::fail(const QString& id, const QString& reason,
                          const std::optional<ShownApplication>& shown) {
    if (reason.trimmed().isEmpty())
        return Failure{QStringLiteral("审核未通过时必须写明理由。")};
    return decide(id, false, reason, shown);
}

Result<Decided> Review::passAll(const QList<ToDecide>& candidates) {
    return decideAll(candidates, true, QString());
}

Result<Decided> Review::failAll(const QList<ToDecide>& candidates, const QString& reason) {
    if (reason.trimmed().isEmpty())
        return Failure{QStringLiteral("审核未通过时必须写明理由。")};
    return decideAll(candidates, false, reason);
}

Result<void> Review::decide(const QString& id, bool passed, const QString& reason,
                            const std::optional<ShownApplication>& shown) {
    if (Result<void> ready = signer_.ready(); !ready)
        return ready;
    return guarded([&]() -> Result<void> {
        ado::Connection& connection = database_.connection();
        Transaction transaction(connection);
        const DecisionSigner::Batch signing = signer_.batch(connection);
        if (Result<void> decided = decideIn(connection, signing, id, passed, reason, shown); !decided)
            return decided;
        transaction.commit();
        return {};
    });
}

Result<Decided> Review::decideAll(const QList<ToDecide>& candidates, bool passed, const QString& reason) {
    if (Result<void> ready = signer_.ready(); !ready)
        return ready.failure();
    return guarded([&]() -> Result<Decided> {
        ado::Connection& connection = database_.connection();
        Transaction transaction(connection);
        const DecisionSigner::Batch signing = signer_.batch(connection);
        Decided outcome;
        for (const ToDecide& candidate : candidates) {
            if (Result<void> decided =
                    decideIn(connection, signing, candidate.id, passed, reason, candidate.shown))
                outcome.decided << candidate.id;
            else
                outcome.left.append({candidate.id, decided.message()});
        }
        transaction.commit();
        return outcome;
    });
}

Result<void> Review::decideIn(ado::Connection& connection, const DecisionSigner::Batch& signing,
                              const QString& id, bool passed, const QString& reason,
                              const std::optional<ShownApplication>& shown) {
    // The row once: what is checked against what was shown is what is signed.
    const std::optional<CandidateForDecision> candidate =
        Candidates::forDecision(connection, id, signing.examDate());
    if (!candidate)
        return Candidates::noSuchCandidate(id);
    if (shown) {
        const ShownApplication now = ShownApplication::of(candidate->shown.record, candidate->photoDigest);
        if (!shown->check(now)) {
            // Refused: the candidate's newest audit row may say who changed him meanwhile.
            const Result<QList<AuditEntry>> trail = AuditLog(database_).entries(id);
            return shown->check(now, trail && !trail->isEmpty() ? &trail->last() : nullptr);
        }
    }
    const CandidateRecord& before = candidate->shown.record;
    if (before.state == CandidateState::NotSubmitted)
        return Failure{QStringLiteral("考生 %1 尚未提交报名表，不能审核。").arg(id)};
    const QString oldValue =
        before.state == CandidateState::Failed ? decisionText(false, before.reason) : stateName(before.state);
    statements::execute(connection,
                        QStringLiteral("update %1 set 审核 = ?, 通过 = ?, 理由 = ? where 身份证号码 = ?")
                            .arg(RegistrationSchema::candidateRows(connection)),
                        {true, passed, passed ? QVariant() : QVariant(reason), id});
    if (!passed)
        DecisionSigner::withdraw(connection, id);
    else if (candidate->signing) // read with the key's exam date: without a key nothing is signed
        signing.sign(id, *candidate->signing);
    AuditLog(database_).writeDecision(
        id, oldValue, decisionText(passed, reason),
        DecidedApplication::keep(candidate->shown.record, candidate->photoDigest));
    return {};
}

} // namespace office
