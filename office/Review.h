#pragma once

#include "office/DecisionSigner.h"
#include "office/Result.h"
#include "office/ShownApplication.h"

#include <QString>
#include <optional>

namespace office {

class Database;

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

private:
    Result<void> decide(const QString& id, bool passed, const QString& reason,
                        const std::optional<ShownApplication>& shown);

    Database& database_;
    DecisionSigner signer_;
};

} // namespace office
