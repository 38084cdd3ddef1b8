// The reviewer decides on what the window shows: when the candidate's row changes between the display
// and the decision (he submits another photo, another reviewer decides), F8, F9 and the buttons are
// refused with the office's message, nothing is written or signed, and the window shows him again as
// he is now.
#include "office/Review.h"
#include "tests/common/DepartmentKeys.h"
#include "tests/reviewer/ReviewerTestSupport.h"
#include "toolkit/PictureControl.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <functional>

namespace {

const QString OutOfDate = QStringLiteral("该考生的报名信息在您审核期间已被修改,请重新查看后再审核！");

class ShownApplicationWindow : public reviewertest::ReviewerTest {
protected:
    void SetUp() override {
        ReviewerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(keys.generate());
        qputenv("QINGLAN_OFFICE_KEY", keys.secretFile().toUtf8());
        addSubmitted(id, QStringLiteral("张三"), QStringLiteral("信息技术"),
                     {{QStringLiteral("照片"), pictureBytes({180, 240}, Qt::red)}});
    }
    void TearDown() override {
        ReviewerTest::TearDown();
        qunsetenv("QINGLAN_OFFICE_KEY");
    }

    // The colour in the middle of the photo shown.
    QColor photoShown() {
        auto* photo = control<toolkit::PictureControl>("photo");
        EXPECT_TRUE(photo->HasPicture());
        return photo->Picture().pixelColor(photo->Picture().rect().center());
    }
    // The decision is refused: the message in a box and in the status line, nothing written.
    void expectRefused(qsizetype boxesBefore) {
        ASSERT_EQ(boxes.count(), boxesBefore + 1);
        EXPECT_EQ(boxes.last().text, OutOfDate);
        EXPECT_EQ(boxes.last().icon, toolkit::MsgIcon::Critical);
        EXPECT_EQ(control<QLabel>("status")->text(), OutOfDate);
        EXPECT_EQ(column("审核", id), QVariant(0LL));
        EXPECT_FALSE(column("签名", id).isValid());
        EXPECT_EQ(value(QStringLiteral("SELECT count(*) FROM 操作记录")), QVariant(0LL));
    }
    bool rowVerifies() { return testsupport::DepartmentKeys::rowVerifies(database->connection(), id); }

    testsupport::DepartmentKeys keys;
    const QString id = QStringLiteral("150102199001010011");
};

TEST_F(ShownApplicationWindow, APhotoSubmittedWhileTheOldOneIsShownIsNotSigned) {
    open();
    ASSERT_GT(photoShown().red(), 150);
    const QByteArray blue = pictureBytes({180, 240}, Qt::blue);
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 照片 = ? WHERE 身份证号码 = ?"), {blue, id}));

    QTest::keyClick(window.get(), Qt::Key_F8);
    ASSERT_NO_FATAL_FAILURE(expectRefused(0));

    // Shown again, with the photo he submitted: the reviewer sees it, and his pass signs it.
    EXPECT_GT(photoShown().blue(), 150);
    QTest::keyClick(window.get(), Qt::Key_F8);
    EXPECT_EQ(column("通过", id), QVariant(1LL));
    EXPECT_EQ(column("照片", id), QVariant(blue));
    EXPECT_TRUE(rowVerifies());
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(ShownApplicationWindow, EachWayOfDecidingIsRefusedWhenTheApplicationChanged) {
    open();
    auto* reason = control<QComboBox>("reason");
    const struct {
        const char* change;
        std::function<void()> decide;
    } cases[] = {
        {"UPDATE 考生 SET 姓名 = '张叁' WHERE 身份证号码 = ?",
         [&] { QTest::mouseClick(control<QPushButton>("pass"), Qt::LeftButton); }},
        {"UPDATE 考生 SET 照片 = NULL WHERE 身份证号码 = ?",
         [&] {
             reason->setEditText(QStringLiteral("照片不清晰"));
             QTest::keyClick(window.get(), Qt::Key_F9);
         }},
        {"UPDATE 考生 SET 奖惩情况 = '2020年获奖' WHERE 身份证号码 = ?",
         [&] {
             reason->setEditText(QStringLiteral("照片不清晰"));
             QTest::mouseClick(control<QPushButton>("fail"), Qt::LeftButton);
         }},
        {"UPDATE 考生 SET 应聘岗位 = '财务会计' WHERE 身份证号码 = ?",
         [&] {
             reason->setEditText(QString());
             QTest::keyClick(window.get(), Qt::Key_F9); // without a reason: to the reason box
             ASSERT_EQ(QApplication::focusWidget(), reason);
             reason->setEditText(QStringLiteral("学历不符"));
             QTest::keyClick(reason, Qt::Key_Return);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        const qsizetype before = boxes.count();
        ASSERT_TRUE(fixture.execute(QString::fromUtf8(c.change), {id}));
        c.decide();
        ASSERT_NO_FATAL_FAILURE(expectRefused(before));
    }
    EXPECT_EQ(value(QStringLiteral("SELECT 应聘岗位 FROM 考生 WHERE 身份证号码 = ?"), {id}),
              QStringLiteral("财务会计"));
}

// Another reviewer's pass while this one looks at the candidate as 待审核: this one's failure does not
// overwrite it, and the window then shows the pass.
TEST_F(ShownApplicationWindow, AnotherReviewersDecisionMeanwhileIsNotOverwritten) {
    open();
    EXPECT_TRUE(control<QLabel>("decision")->text().contains(QStringLiteral("待审核")));
    auto other = office::Database::open();
    ASSERT_TRUE(other) << other.message().toStdString();
    const office::DecisionSigner signer(*office::SigningKey::read(keys.secretFile()));
    ASSERT_TRUE(office::Review(**other, signer).pass(id, std::nullopt));

    control<QComboBox>("reason")->setEditText(QStringLiteral("照片不清晰"));
    QTest::keyClick(window.get(), Qt::Key_F9);
    ASSERT_EQ(boxes.count(), 1);
    const QString who =
        value(QStringLiteral("SELECT 登录名 || '（' || 系统用户 || '） 于 ' || 时间 FROM 操作记录"))
            .toString();
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("该考生的信息已被他人修改(已由 %1 审核为通过),请刷新后再审核").arg(who));
    EXPECT_EQ(column("通过", id), QVariant(1LL));
    EXPECT_TRUE(rowVerifies());
    EXPECT_EQ(auditTrail(), QStringList{QStringLiteral("审核 %1 待审核→通过").arg(id)});
    EXPECT_TRUE(control<QLabel>("decision")->text().contains(QStringLiteral("状态：通过")))
        << control<QLabel>("decision")->text().toStdString();
}

} // namespace
