// A decision on several candidates on a real SQLite file: one transaction, so that a failure of the
// database part-way writes nothing at all, while a candidate whose decision is refused is only left.
#include "office/Review.h"
#include "tests/common/QStringPrinter.h"
#include "tests/office/OfficeFixture.h"

namespace {

using office::CandidateState;
using office::ShownApplication;

class BulkReview : public OfficeTest {
protected:
    void SetUp() override {
        OfficeTest::SetUp();
        for (const QString& id : ids)
            addSubmitted(id);
    }
    QList<office::ToDecide> awaitingReview() const {
        QList<office::ToDecide> all;
        for (const QString& id : ids)
            all.append({id, ShownApplication::inState(CandidateState::AwaitingReview)});
        return all;
    }
    qlonglong reviewed() {
        return fixture.value(QStringLiteral("SELECT count(*) FROM 考生 WHERE 审核 = 1")).toLongLong();
    }

    const QStringList ids{QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")};
};

TEST_F(BulkReview, ACandidateRefusedIsLeftAndTheOthersAreDecided) {
    ASSERT_TRUE(
        office::Review(*database).fail(QStringLiteral("B2"), QStringLiteral("学历不符"), std::nullopt));
    const auto outcome = office::Review(*database).passAll(awaitingReview());
    ASSERT_TRUE(outcome) << outcome.message().toStdString();
    EXPECT_EQ(outcome->decided, (QStringList{QStringLiteral("A1"), QStringLiteral("C3")}));
    ASSERT_EQ(outcome->left.size(), 1);
    EXPECT_EQ(outcome->left[0].first, QStringLiteral("B2"));
    EXPECT_TRUE(ShownApplication::isOutOfDate(office::Failure{outcome->left[0].second}))
        << outcome->left[0].second.toStdString();
    EXPECT_EQ(column("通过", QStringLiteral("B2")), QVariant(0LL));
    EXPECT_EQ(auditRows(), 3);
}

TEST_F(BulkReview, AFailureOfTheDatabasePartWayWritesNothing) {
    // The audit table refuses the row of the last candidate: his decision fails after the others'.
    ASSERT_TRUE(fixture.execute(QStringLiteral("DROP TABLE 操作记录")));
    ASSERT_TRUE(fixture.execute(QStringLiteral(
        "CREATE TABLE 操作记录 (编号 integer PRIMARY KEY, 时间 nvarchar(32), 登录名 nvarchar(128), 系统用户 "
        "nvarchar(128), 操作 nvarchar(50), 考生 nvarchar(255), 旧值 nvarchar(1000), 新值 nvarchar(1000), "
        "CHECK (考生 <> 'C3'))")));
    const auto outcome = office::Review(*database).failAll(awaitingReview(), QStringLiteral("照片不清晰"));
    ASSERT_FALSE(outcome);
    EXPECT_TRUE(outcome.message().startsWith(QStringLiteral("数据库操作失败：")))
        << outcome.message().toStdString();
    EXPECT_EQ(reviewed(), 0);
    EXPECT_EQ(auditRows(), 0);

    EXPECT_FALSE(office::Review(*database).failAll(awaitingReview(), QStringLiteral(" ")));
}

} // namespace
