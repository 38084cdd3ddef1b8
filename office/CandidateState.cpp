#include "office/CandidateState.h"

#include "office/Statements.h"

namespace office {

CandidateState stateOf(const ReviewColumns& row) {
    using statements::isTrue;
    if (!row.applicationFilled)
        return CandidateState::NotSubmitted;
    if (!isTrue(row.reviewed))
        return CandidateState::AwaitingReview;
    if (!isTrue(row.passed))
        return CandidateState::Failed;
    if (statements::text(row.room).isEmpty() || statements::text(row.seat).isEmpty())
        return CandidateState::Passed;
    return isTrue(row.printed) ? CandidateState::Printed : CandidateState::Seated;
}

QList<CandidateState> allStates() {
    return {CandidateState::NotSubmitted, CandidateState::AwaitingReview, CandidateState::Failed,
            CandidateState::Passed,       CandidateState::Seated,         CandidateState::Printed};
}

QString stateName(CandidateState state) {
    switch (state) {
    case CandidateState::NotSubmitted:
        return QStringLiteral("未提交");
    case CandidateState::AwaitingReview:
        return QStringLiteral("待审核");
    case CandidateState::Failed:
        return QStringLiteral("未通过");
    case CandidateState::Passed:
        return QStringLiteral("通过");
    case CandidateState::Seated:
        return QStringLiteral("已安排");
    case CandidateState::Printed:
        return QStringLiteral("已打印");
    }
    return QString();
}

std::optional<CandidateState> stateNamed(const QString& name) {
    for (const CandidateState state : allStates())
        if (stateName(state) == name)
            return state;
    return std::nullopt;
}

bool hasPassed(CandidateState state) {
    return state == CandidateState::Passed || state == CandidateState::Seated ||
           state == CandidateState::Printed;
}

} // namespace office
