// The state of a candidate from the review columns of his row, one case per state.
#include "office/CandidateState.h"

#include <gtest/gtest.h>

namespace {

using office::CandidateState;

TEST(CandidateState, EachRowGivesItsState) {
    const QVariant yes = QStringLiteral("True"), no = QStringLiteral("False"), none;
    const bool vouched = true, unvouched = false;
    const struct {
        bool filled;
        QVariant reviewed, passed, printed, room, seat;
        bool vouched;
        CandidateState state;
        const char* name;
    } cases[] = {
        // Nothing filled wins.
        {false, yes, yes, yes, 1, 1, unvouched, CandidateState::NotSubmitted, "未提交"},
        {true, no, no, no, none, none, vouched, CandidateState::AwaitingReview, "待审核"},
        // Null is not reviewed.
        {true, none, yes, no, none, none, vouched, CandidateState::AwaitingReview, "待审核"},
        {true, no, yes, no, none, none, unvouched, CandidateState::AwaitingReview, "待审核"},
        {true, yes, no, no, 1, 2, vouched, CandidateState::Failed, "未通过"},
        // A failure needs no signature.
        {true, yes, no, no, 1, 2, unvouched, CandidateState::Failed, "未通过"},
        {true, QStringLiteral("TRUE"), QStringLiteral("true"), no, none, none, vouched,
         CandidateState::Passed, "通过"},
        {true, yes, yes, no, 1, none, vouched, CandidateState::Passed, "通过"},  // a room without a seat
        {true, yes, yes, yes, none, 2, vouched, CandidateState::Passed, "通过"}, // a seat without a room
        {true, yes, yes, no, 1, 2, vouched, CandidateState::Seated, "已安排"},
        {true, yes, yes, yes, 1, 2, vouched, CandidateState::Printed, "已打印"},
        // A pass the department's signature does not stand behind, seated and printed or not.
        {true, yes, yes, no, none, none, unvouched, CandidateState::Unverified, "未验证"},
        {true, yes, yes, no, 1, 2, unvouched, CandidateState::Unverified, "未验证"},
        {true, yes, yes, yes, 1, 2, unvouched, CandidateState::Unverified, "未验证"},
    };
    for (const auto& c : cases) {
        office::ReviewColumns row{c.filled, c.reviewed, c.passed, c.printed, c.room, c.seat, c.vouched};
        EXPECT_EQ(office::stateOf(row), c.state) << c.name;
        EXPECT_EQ(office::stateName(c.state), QString::fromUtf8(c.name));
        EXPECT_EQ(office::stateNamed(QString::fromUtf8(c.name)), c.state);
    }
    EXPECT_EQ(office::allStates().size(), 7);
    EXPECT_FALSE(office::hasPassed(CandidateState::Unverified));
    EXPECT_FALSE(office::stateNamed(QStringLiteral("已审核")).has_value());
}

} // namespace
