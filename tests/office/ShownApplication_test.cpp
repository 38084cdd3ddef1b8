// A review decision is made on what its reviewer was shown: the digest of the application read for
// display goes with it, and a row that changed in between is refused with nothing written.
#include "office/AuditLog.h"
#include "office/Candidates.h"
#include "office/Review.h"
#include "office/Seating.h"
#include "office/ShownApplication.h"
#include "tests/common/DepartmentKeys.h"
#include "tests/common/PictureBytes.h"
#include "tests/common/QStringPrinter.h"
#include "tests/office/OfficeFixture.h"

namespace {

const QString OutOfDate = QStringLiteral("该考生的报名信息在您审核期间已被修改,请重新查看后再审核！");

QByteArray photo(QColor colour) {
    return testsupport::solidPictureBytes({60, 80}, colour);
}

// A change made to the candidate's row while his application is shown.
struct Change {
    const char* what;
    QString sql; // binds the identity number last
    QVariantList values;
};

void PrintTo(const Change& change, std::ostream* out) {
    *out << change.what;
}

class ShownApplicationTest : public OfficeTest {
protected:
    void SetUp() override {
        OfficeTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(keys.generate());
        ASSERT_TRUE(fixture.addCandidate(id, {{QStringLiteral("姓名"), QStringLiteral("张三")},
                                              {QStringLiteral("奖惩情况"), QStringLiteral("无")},
                                              {QStringLiteral("照片"), photo(Qt::red)}}));
    }

    office::DecisionSigner signer() {
        return office::DecisionSigner(*office::SigningKey::read(keys.secretFile()));
    }
    // What a window shows of him now.
    office::ShownApplication shownNow() {
        const auto found = office::Candidates(*database).findWithPhoto(id);
        EXPECT_TRUE(found) << found.message().toStdString();
        return office::ShownApplication::of(*found);
    }
    void change(const Change& c) {
        ASSERT_TRUE(
            fixture.execute(c.sql + QStringLiteral(" WHERE 身份证号码 = ?"), c.values + QVariantList{id}));
    }
    // The review columns and the signature, as stored.
    QVariantList decisionColumns() {
        return {column("审核", id), column("通过", id), column("理由", id), column("签名", id)};
    }

    testsupport::DepartmentKeys keys;
    const QString id = QStringLiteral("110101199001011234");
};

class RowChangedWhileShown : public ShownApplicationTest, public ::testing::WithParamInterface<Change> {};

TEST_P(RowChangedWhileShown, PassAndFailAreRefusedWithNothingWritten) {
    const office::ShownApplication shown = shownNow();
    ASSERT_NO_FATAL_FAILURE(change(GetParam()));
    const QVariantList before = decisionColumns();

    const auto passed = office::Review(*database, signer()).pass(id, shown);
    ASSERT_FALSE(passed);
    EXPECT_EQ(passed.message(), OutOfDate);
    EXPECT_TRUE(office::ShownApplication::isOutOfDate(passed.failure()));
    const auto failed = office::Review(*database, signer()).fail(id, QStringLiteral("照片不清晰"), shown);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.message(), OutOfDate);

    EXPECT_EQ(decisionColumns(), before);
    EXPECT_EQ(auditRows(), 0);

    // Shown again as it is now, the same decision is made and signs the row as it is.
    ASSERT_TRUE(office::Review(*database, signer()).pass(id, shownNow()));
    EXPECT_EQ(column("通过", id), QVariant(1LL));
    EXPECT_TRUE(testsupport::DepartmentKeys::rowVerifies(database->connection(), id));
    EXPECT_EQ(auditRows(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    EachPartOfWhatIsShown, RowChangedWhileShown,
    ::testing::Values(
        Change{"another photo", QStringLiteral("UPDATE 考生 SET 照片 = ?"), {photo(Qt::blue)}},
        Change{"the photo removed", QStringLiteral("UPDATE 考生 SET 照片 = NULL"), {}},
        Change{"a column of the first page", QStringLiteral("UPDATE 考生 SET 姓名 = '李四'"), {}},
        Change{"the last column of the form", QStringLiteral("UPDATE 考生 SET 奖惩情况 = '无 '"), {}},
        Change{"a column left empty, now filled", QStringLiteral("UPDATE 考生 SET 民族 = '汉族'"), {}},
        Change{"another reviewer's failure",
               QStringLiteral("UPDATE 考生 SET 审核 = 1, 通过 = 0, 理由 = '学历不符'"),
               {}}));

// What the reviewer sees unchanged is not refused: the same values written again, a Null column
// written as an empty text (the client's submission writes its empty boxes so).
TEST_F(ShownApplicationTest, TheSameApplicationWrittenAgainIsDecidedOn) {
    const office::ShownApplication shown = shownNow();
    ASSERT_TRUE(
        fixture.execute(QStringLiteral("UPDATE 考生 SET 姓名 = 姓名, 照片 = 照片, 民族 = '', 审核 = 0 "
                                       "WHERE 身份证号码 = ?"),
                        {id}));
    EXPECT_EQ(shownNow().digest(), shown.digest());
    const auto passed = office::Review(*database, signer()).pass(id, shown);
    ASSERT_TRUE(passed) << passed.message().toStdString();
    EXPECT_TRUE(testsupport::DepartmentKeys::rowVerifies(database->connection(), id));
}

// Another office's decision while he is shown: the refusal names who made it and when, from the
// audit row that recorded it, whether the whole application was shown or his state alone.
TEST_F(ShownApplicationTest, ADecisionMadeMeanwhileIsNamedInTheRefusal) {
    const auto newest = [&] {
        const auto entries = office::AuditLog(*database).entries(id);
        return entries && !entries->isEmpty() ? entries->last() : office::AuditEntry{};
    };
    const auto refusal = [&](const QString& decision) {
        const office::AuditEntry entry = newest();
        return QStringLiteral("该考生的信息已被他人修改(已由 %1（%2） 于 %3 %4),请刷新后再审核")
            .arg(entry.login, entry.systemUser, entry.time, decision);
    };
    const office::ShownApplication awaiting = shownNow();
    ASSERT_TRUE(office::Review(*database, signer()).pass(id, std::nullopt));
    const office::ShownApplication passed = shownNow();
    for (const office::ShownApplication& shown :
         {awaiting, office::ShownApplication::inState(office::CandidateState::AwaitingReview)}) {
        const auto refused =
            office::Review(*database, signer()).fail(id, QStringLiteral("照片不清晰"), shown);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.message(), refusal(QStringLiteral("审核为通过")));
        EXPECT_TRUE(office::ShownApplication::isOutOfDate(refused.failure()));
    }
    ASSERT_TRUE(office::Seating(*database, signer()).assign(id, 1, 3));
    const auto refused = office::Review(*database, signer()).fail(id, QStringLiteral("照片不清晰"), passed);
    EXPECT_EQ(refused.message(), refusal(QStringLiteral("安排座位为考场1 座位3")));
    EXPECT_EQ(auditRows(), 2);

    // The state he is in now is decided on.
    ASSERT_TRUE(office::Review(*database, signer())
                    .fail(id, QStringLiteral("照片不清晰"),
                          office::ShownApplication::inState(office::CandidateState::Seated)));
    EXPECT_EQ(column("通过", id), QVariant(0LL));
}

TEST_F(ShownApplicationTest, DigestsAreTheSixtyFourHexDigitsShowPrints) {
    const QString digest = shownNow().digest();
    ASSERT_EQ(digest.size(), 64);
    EXPECT_EQ(digest, digest.toLower());
    const auto upper = office::ShownApplication::fromDigest(digest.toUpper());
    ASSERT_TRUE(upper);
    EXPECT_EQ(upper->digest(), digest);
    EXPECT_TRUE(upper->check(shownNow()));
    for (const QString& text :
         {QString(), digest.left(63), digest + u'0', digest.left(63) + u'g', digest + u'\n', u' ' + digest})
        EXPECT_FALSE(office::ShownApplication::fromDigest(text)) << text.toStdString();
}

} // namespace
