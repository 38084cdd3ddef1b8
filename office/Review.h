#pragma once

#include "office/DecisionSigner.h"
#include "office/Result.h"

#include <QString>

namespace office {

class Database;

// The review decision on one candidate's application: 审核 true, and 通过 true, or false with 理由.
// Refuses a candidate who has not submitted (未提交) and a failure without a reason. Each decision is
// written with its audit row in one transaction; a pass is signed with `signer`'s key, a failure
// withdraws the signature.
class Review {
public:
    explicit Review(Database& database, DecisionSigner signer = {})
        : database_(database), signer_(std::move(signer)) {}

    Result<void> pass(const QString& id);
    Result<void> fail(const QString& id, const QString& reason);

private:
    Result<void> decide(const QString& id, bool passed, const QString& reason);

    Database& database_;
    DecisionSigner signer_;
};

} // namespace office
