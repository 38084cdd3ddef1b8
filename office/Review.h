#pragma once

#include "office/DecisionSigner.h"
#include "office/Result.h"
#include "office/ShownApplication.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace ado {
class Connection;
}

namespace office {

class Database;

// One candidate of a decision on several, with what was shown of him.
struct ToDecide {
    QString id;
    ShownApplication shown;
};

// What a decision on several did: those decided, and those left as they were, each with why.
struct Decided {
    QStringList decided;
    QList<QPair<QString, QString>> left; // identity number, the refusal
};

// The review decision on one candidate's application: 审核 true, and 通过 true, or false with 理由.
// Refuses a candidate who has not submitted (未提交) and a failure without a reason. Each decision is
// written with its audit row in one transaction; a pass is signed with `signer`'s key, a failure
// withdraws the signature.
// A decision is made on what its reviewer was shown (`shown`): inside the transaction the candidate's
// row is read once, and the decision is refused, with nothing written, when that read does not give
// the digest shown; a pass signs that same read. Without `shown` the decision is made on the row as
// it reads it, for a command that shows nothing first.
class Review {
public:
    explicit Review(Database& database, DecisionSigner signer = {})
        : database_(database), signer_(std::move(signer)) {}

    Result<void> pass(const QString& id, const std::optional<ShownApplication>& shown);
    Result<void> fail(const QString& id, const QString& reason, const std::optional<ShownApplication>& shown);

    // The same decision on several candidates in one transaction, each signed (or its signature
    // withdrawn) and with its audit row. One whose decision is refused (not submitted, changed since
    // shown) is left as he is and named in the outcome; the others are decided. A failure of the
    // database writes nothing at all.
    Result<Decided> passAll(const QList<ToDecide>& candidates);
    Result<Decided> failAll(const QList<ToDecide>& candidates, const QString& reason);

private:
    Result<void> decide(const QString& id, bool passed, const QString& reason,
                        const std::optional<ShownApplication>& shown);
    Result<Decided> decideAll(const QList<ToDecide>& candidates, bool passed, const QString& reason);
    // Inside the transaction of `signing`: the decision on one candidate, or its refusal, for which
    // nothing of him is written. Throws ado::Error, and Refusal for a row that cannot be signed.
    Result<void> decideIn(ado::Connection& connection, const DecisionSigner::Batch& signing,
                          const QString& id, bool passed, const QString& reason,
                          const std::optional<ShownApplication>& shown);

    Database& database_;
    DecisionSigner signer_;
};

} // namespace office
