#pragma once

#include "office/DecisionSigner.h"
#include "office/Result.h"

#include <QList>
#include <QString>
#include <optional>

namespace office {

class Database;

// Signed passes that a change of what is signed concerns.
struct SignedPasses {
    int passes = 0;      // candidates whose signed pass it concerns
    int seated = 0;      // of them, those with a seat
    int unexplained = 0; // Resigning::resign: broken signatures that no earlier value explains
};

// Every pass signs, besides the candidate's own data, the exam date (参数 考试日期) and his room's
// 考场号. A change of either breaks every signature over the old value, so it is made only together
// with the passes it breaks signed again, in its own transaction, each with its audit row (重新签名);
// without the key it is refused while there are such passes. Only a pass whose signature verifies
// before the change is signed again: one that no longer verifies (data changed after the pass) stays
// as it is, to be reviewed again.
class Resigning {
public:
    explicit Resigning(Database& database, DecisionSigner signer = {})
        : database_(database), signer_(std::move(signer)) {}

    // The signed passes that a new exam date (no `room`) or a new 考场号 of the room whose 编号 is
    // `room` breaks, as they are now.
    Result<SignedPasses> affected(std::optional<int> room);

    // For a change made without signing again: signs again the passes (of every candidate, or of those
    // seated in room `room`) whose stored signature verifies over the candidate's row as it is now,
    // except for an exam date or a 考场号 of his room that the database held before (the audit rows of
    // their changes) and holds no longer. A signature that no such value explains is left, counted in
    // `unexplained`: the candidate's data changed after his pass. Needs the key.
    Result<SignedPasses> resign(std::optional<int> room);

    // Inside the transaction of a change of what is signed, before the change is written: the passes
    // the change breaks. Throws Refusal, so that nothing is written, when there are some and `signer`
    // holds no key (or not the pair of Model/Office.pub); ado::Error like the statements.
    class Change {
    public:
        // `what` names the change for the refusal ("考试日期", "考场 2 的考场号").
        Change(Database& database, const DecisionSigner& signer, std::optional<int> room,
               const QString& what);

        // After the change, in the same transaction: each pass signed again over the row as it is now,
        // with its audit row (`oldValue`, `newValue`: what changed). Throws ado::Error and Refusal.
        SignedPasses signAgain(const QString& oldValue, const QString& newValue) const;

    private:
        Database& database_;
        const DecisionSigner& signer_;
        QList<QString> ids_;
        SignedPasses passes_;
    };

private:
    Database& database_;
    DecisionSigner signer_;
};

} // namespace office
