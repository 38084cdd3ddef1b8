#include "office/CandidateState.h"

#include "office/Statements.h"

namespace office {

namespace {

bool holds(StateCondition condition, const ReviewColumns& row) {
    using statements::isTrue;
    const auto blank = [](const QVariant& value) { return statements::text(value).isEmpty(); };
    switch (condition) {
    case StateCondition::NothingFilled:
        return !row.applicationFilled;
    case StateCondition::NotReviewed:
        return !isTrue(row.reviewed);
    case StateCondition::NotPassed:
        return !isTrue(row.passed);
    case StateCondition::NotVouched:
        return !row.vouched;
    case StateCondition::NoRoom:
        return blank(row.room);
    case StateCondition::NoSeat:
        return blank(row.seat);
    case StateCondition::Printed:
        return isTrue(row.printed);
    }
    return false;
}

} // namespace

CandidateState stateOf(const ReviewColumns& row) {
    for (const StateRule& rule : StateRules)
        if (holds(rule.condition, row))
            return rule.state;
    return StateWhenNoRuleHolds;
}

QList<CandidateState> allStates() {
    return {CandidateState::NotSubmitted, CandidateState::AwaitingReview, CandidateState::Failed,
            CandidateState::Unverified,   CandidateState::Passed,         CandidateState::Seated,
            CandidateState::Printed};
}

QString stateNames() {
    QStringList names;
    for (const CandidateState state : allStates())
        names << stateName(state);
    return names.join(u'、');
}

QString stateName(CandidateState state) {
    switch (state) {
    case CandidateState::NotSubmitted:
        return QStringLiteral("未提交");
    case CandidateState::AwaitingReview:
        return QStringLiteral("待审核");
    case CandidateState::Failed:
        return QStringLiteral("未通过");
    case CandidateState::Unverified:
        return QStringLiteral("未验证");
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
