#pragma once

#include "office/CandidateState.h"
#include "office/Result.h"

#include <QString>
#include <optional>

namespace office {

struct AuditEntry;
struct CandidateRecord;
struct CandidateWithPhoto;

// What a reviewer was shown of a candidate when he decides on him, as one digest: a SHA-256 over the
// 65 application columns as read for display, the SHA-256 of the stored photo (as the ticket payload
// carries it) and the candidate's state. A decision carries it; inside the decision's transaction the
// office reads the row again and refuses the decision, writing nothing, when the row no longer gives
// the same digest: the candidate submitted other data or another photo while the reviewer looked at
// the old ones, or another decision changed his state meanwhile. What a list shows of a candidate, or
// what a command expects, may be his state alone (inState): the check then compares the state.
class ShownApplication {
public:
    // What a window, or qinglan-admin show, shows of the candidate from one read of his row
    // (Candidates::findWithPhoto): the digest and the state.
    static ShownApplication of(const CandidateWithPhoto& candidate);
    // The same from the candidate's record and the digest of his stored photo (TicketPayload::digestOf).
    static ShownApplication of(const CandidateRecord& record, const QString& photoDigest);
    // The digest as qinglan-admin show prints it (64 hexadecimal digits, either case); nullopt for any
    // other text.
    static std::optional<ShownApplication> fromDigest(const QString& text);
    // The candidate's state alone, as a list's row shows it or review --expect-state names it.
    static ShownApplication inState(CandidateState state);
    // This, and the state `state` besides.
    ShownApplication expecting(CandidateState state) const;

    // 64 lower-case hexadecimal digits; empty when only the state was shown.
    const QString& digest() const { return digest_; }
    // The state shown; nullopt for a digest alone.
    const std::optional<CandidateState>& state() const { return state_; }

    // Inside a decision's transaction, with `now` made from the row as the decision reads it: fails with
    // "该考生的报名信息在您审核期间已被修改,请重新查看后再审核！" when it is not what was shown. When the
    // state changed and `lastChange` (the candidate's newest audit row) is the decision that made it
    // so, the refusal says who made it and when: "该考生的信息已被他人修改(已由 … 于 … 审核为通过),
    // 请刷新后再审核".
    Result<void> check(const ShownApplication& now, const AuditEntry* lastChange = nullptr) const;
    // Whether `failure` is check()'s refusal: what was shown is out of date, to be read and shown again.
    static bool isOutOfDate(const Failure& failure);

private:
    ShownApplication(QString digest, std::optional<CandidateState> state)
        : digest_(std::move(digest)), state_(state) {}

    QString digest_;
    std::optional<CandidateState> state_;
};

} // namespace office
