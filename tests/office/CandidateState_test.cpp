// The state of a candidate from the review columns of his row, one case per state.
#include "office/CandidateState.h"

#include <gtest/gtest.h>

namespace {

using office::CandidateState;

TEST(CandidateState, EachRowGivesItsState) {
    const QVariant yes = QStringLiteral("True"), no = QStringLiteral("False"), none;
    const struct {
        bool filled;
        QVariant reviewed, passed, printed, room, seat;
        CandidateState state;
        const char* name;
    } cases[] = {
        {false, yes, yes, yes, 1, 1, CandidateState::NotSubmitted, "未提交"}, // nothing filled wins
        {true, no, no, no, none, none, CandidateState::AwaitingReview, "待审核"},
        {true, none, yes, no, none, none, CandidateState::AwaitingReview, "待审核"}, // Null is not reviewed
        {true, yes, no, no, 1, 2, CandidateState::Failed, "未通过"},
        {true, QStringLiteral("TRUE"), QStringLiteral("true"), no, none, none, CandidateState::Passed,
         "通过"},
        {true, yes, yes, no, 1, none, CandidateState::Passed, "通过"},  // a room without a seat
        {true, yes, yes, yes, none, 2, CandidateState::Passed, "通过"}, // a seat without a room
        {true, yes, yes, no, 1, 2, CandidateState::Seated, "已安排"},
        {true, yes, yes, yes, 1, 2, CandidateState::Printed, "已打印"},
    };
    for (const auto& c : cases) {
        office::ReviewColumns row{c.filled, c.reviewed, c.passed, c.printed, c.room, c.seat};
        EXPECT_EQ(office::stateOf(row), c.state) << c.name;
        EXPECT_EQ(office::stateName(c.state), QString::fromUtf8(c.name));
        EXPECT_EQ(office::stateNamed(QString::fromUtf8(c.name)), c.state);
    }
    EXPECT_EQ(office::allStates().size(), 6);
    EXPECT_FALSE(office::stateNamed(QStringLiteral("已审核")).has_value());
}

} // namespace
