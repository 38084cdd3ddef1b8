// A review decision keeps the application it was made on in its audit row; a later submission is
// compared with the newest decision's, field by field and by the photo's digest.
#include "office/Candidates.h"
#include "office/DecidedApplication.h"
#include "office/Review.h"
#include "tests/common/QStringPrinter.h"
#include "tests/office/OfficeFixture.h"

namespace {

class DecidedApplicationTest : public OfficeTest {
protected:
    office::CandidateWithPhoto now() {
        auto found = office::Candidates(*database).findWithPhoto(id);
        EXPECT_TRUE(found) << found.message().toStdString();
        return found ? *found : office::CandidateWithPhoto{};
    }
    std::optional<office::DecidedApplication> decided() {
        auto last = office::DecidedApplication::last(*database, id);
        EXPECT_TRUE(last) << last.message().toStdString();
        return last ? *last : std::nullopt;
    }
    void resubmit(const QString& set, const QVariantList& values = {}) {
        ASSERT_TRUE(fixture.execute(
            QStringLiteral("UPDATE 考生 SET %1, 审核 = 0, 通过 = 0 WHERE 身份证号码 = '%2'").arg(set, id),
            values));
    }

    const QString id = QStringLiteral("A");
};

TEST_F(DecidedApplicationTest, ChangesSinceTheNewestDecisionAreTheFieldsAndThePhotoThatDiffer) {
    ASSERT_TRUE(fixture.addCandidate(id, {{QStringLiteral("姓名"), QStringLiteral("张三")},
                                          {QStringLiteral("手机号码"), QStringLiteral("13800000000")},
                                          {QStringLiteral("照片"), QByteArray("photo one")}}));
    EXPECT_FALSE(decided()); // no decision yet
    ASSERT_TRUE(office::Review(*database).fail(id, QStringLiteral("照片不清晰"), std::nullopt));
    ASSERT_TRUE(decided());
    EXPECT_EQ(decided()->changedIn(now()), QStringList());
    EXPECT_EQ(decided()->value(QStringLiteral("手机号码")), QStringLiteral("13800000000"));

    resubmit(QStringLiteral("手机号码 = '13900000000', 奖惩情况 = '无', 照片 = ?"),
             {QByteArray("photo two")});
    EXPECT_EQ(decided()->changedIn(now()),
              (QStringList{QStringLiteral("手机号码"), QStringLiteral("奖惩情况"), QStringLiteral("照片")}));

    // The newest decision is the one compared with; a photo removed is a change too.
    ASSERT_TRUE(office::Review(*database).pass(id, std::nullopt));
    EXPECT_EQ(decided()->changedIn(now()), QStringList());
    resubmit(QStringLiteral("照片 = NULL"));
    EXPECT_EQ(decided()->changedIn(now()), QStringList{QStringLiteral("照片")});
}

// A decision made before the application was kept with it has nothing to compare with.
TEST_F(DecidedApplicationTest, ADecisionWithoutTheKeptApplicationGivesNone) {
    addSubmitted(id);
    ASSERT_TRUE(fixture.execute(QStringLiteral("INSERT INTO 操作记录 (时间, 操作, 考生, 旧值, 新值) VALUES "
                                               "('2026-01-01 08:00:00', '审核', 'A', '待审核', '通过')")));
    EXPECT_FALSE(decided());
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 操作记录 SET 报名表 = 'not json'")));
    EXPECT_FALSE(decided());
}

} // namespace
