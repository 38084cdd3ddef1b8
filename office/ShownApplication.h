#pragma once

#include "office/Result.h"

#include <QString>
#include <optional>

namespace office {

struct CandidateWithPhoto;

// What a reviewer was shown of a candidate when he decides on him, as one digest: a SHA-256 over the
// 65 application columns as read for display, the SHA-256 of the stored photo (as the ticket payload
// carries it) and the candidate's state. A decision carries it; inside the decision's transaction the
// office reads the row again and refuses the decision, writing nothing, when the row no longer gives
// the same digest: the candidate submitted other data or another photo while the reviewer looked at
// the old ones, or another decision changed his state meanwhile.
class ShownApplication {
public:
    // What a window, or qinglan-admin show, shows of the candidate from one read of his row
    // (Candidates::findWithPhoto).
    static ShownApplication of(const CandidateWithPhoto& candidate);
    // The digest as qinglan-admin show prints it (64 hexadecimal digits, either case); nullopt for any
    // other text.
    static std::optional<ShownApplication> fromDigest(const QString& text);

    // 64 lower-case hexadecimal digits.
    const QString& digest() const { return digest_; }

    // Inside a decision's transaction, with `now` made from the row as the decision reads it: fails with
    // "该考生的报名信息在您审核期间已被修改,请重新查看后再审核！" when it is not what was shown.
    Result<void> check(const ShownApplication& now) const;
    // Whether `failure` is check()'s refusal: what was shown is out of date, to be read and shown again.
    static bool isOutOfDate(const Failure& failure);

private:
    explicit ShownApplication(QString digest) : digest_(std::move(digest)) {}

    QString digest_;
};

} // namespace office
