#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace office {

// Where a candidate stands, from his row of 考生, in the order a candidate goes through them.
enum class CandidateState {
    NotSubmitted,   // 未提交: no application column filled yet (only the account exists)
    AwaitingReview, // 待审核: submitted, not reviewed since
    Failed,         // 未通过: reviewed and failed, with 理由
    Unverified,     // 未验证: marked passed, but the department's signature does not stand behind the row
    Passed,         // 通过: reviewed and passed, no room and seat yet
    Seated,         // 已安排: passed, with a room and a seat
    Printed,        // 已打印: seated, and the candidate has printed his ticket
};

// The review columns of one row, as read (flags as the client reads them: "true" in any case).
struct ReviewColumns {
    bool applicationFilled = false; // some application column other than 身份证号码 is not blank
    QVariant reviewed;              // 审核
    QVariant passed;                // 通过
    QVariant printed;               // 打印
    QVariant room;                  // 考场编号
    QVariant seat;                  // 座位号
    // Whether the department's signature stands behind a pass: its stored 签名 verifies over the row
    // as it is now with Model/Office.pub. True when nothing is checked (no Model/Office.pub), and for
    // a row that has not passed, whose signature does not matter.
    bool vouched = true;
};

// What a rule of the state tests in a row.
enum class StateCondition {
    NothingFilled, // no application column other than 身份证号码 is filled
    NotReviewed,   // 审核 is not true
    NotPassed,     // 通过 is not true
    NotVouched,    // the department's signature does not stand behind the pass (ReviewColumns::vouched)
    NoRoom,        // 考场编号 is blank
    NoSeat,        // 座位号 is blank
    Printed,       // 打印 is true
};

struct StateRule {
    StateCondition condition;
    CandidateState state;
};

// How a row's state is decided: the rules are tried in this order, the first whose condition holds
// gives the state, and a row that none holds for is Seated. The office decides it in two places, on a
// row it has read (stateOf) and in the database's SQL for lists of any length
// (CandidateQuery::stateExpression); both are made from this table, so the order and the outcomes
// are written once. Each condition is written once on each side; NotVouched, a signature check that
// SQL cannot make, is the office's own check on both (VerifiedPasses gives the SQL side its outcome).
inline constexpr StateRule StateRules[] = {
    {StateCondition::NothingFilled, CandidateState::NotSubmitted},
    {StateCondition::NotReviewed, CandidateState::AwaitingReview},
    {StateCondition::NotPassed, CandidateState::Failed},
    {StateCondition::NotVouched, CandidateState::Unverified},
    {StateCondition::NoRoom, CandidateState::Passed},
    {StateCondition::NoSeat, CandidateState::Passed},
    {StateCondition::Printed, CandidateState::Printed},
};
inline constexpr CandidateState StateWhenNoRuleHolds = CandidateState::Seated;

CandidateState stateOf(const ReviewColumns& row);

// The state's name as the office shows it: 未提交, 待审核, 未通过, 未验证, 通过, 已安排, 已打印.
QString stateName(CandidateState state);
// The state of a name; nullopt for a text that names none.
std::optional<CandidateState> stateNamed(const QString& name);
// Every state in order, for lists and menus.
QList<CandidateState> allStates();
// "未提交、待审核、…": every state's name, in the states' order.
QString stateNames();

// Passed review: 通过, 已安排 or 已打印 (a pass that is 未验证 is none of them).
bool hasPassed(CandidateState state);

} // namespace office
