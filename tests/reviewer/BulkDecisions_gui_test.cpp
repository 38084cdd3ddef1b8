// Several candidates selected in the list and decided with one key: one confirmation names how many,
// one transaction decides them, each signed and with its audit row, and those that cannot be decided
// are listed and left as they are. On a real database file, with another office deciding meanwhile.
#include "office/Review.h"
#include "tests/common/DepartmentKeys.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/reviewer/ReviewerTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QTableView>

namespace {

using toolkit::MsgAnswer;

class BulkDecisions : public reviewertest::ReviewerTest {
protected:
    void SetUp() override {
        ReviewerTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(keys.generate());
        for (const QString& id : {first, second, third})
            addSubmitted(id, QStringLiteral("考生") + id.right(2));
        ASSERT_TRUE(fixture.addCandidate(unsubmitted, {}));
    }
    // Selects the rows of `ids` as Ctrl+clicks do, after the row current when the window opened.
    void select(const QStringList& ids) {
        auto* table = control<QTableView>("candidates");
        table->clearSelection();
        for (const QString& id : ids)
            for (int row = 0; row < table->model()->rowCount(); ++row)
                if (table->model()->index(row, 0).data().toString() == id)
                    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::ControlModifier,
                                      table->visualRect(table->model()->index(row, 1)).center());
    }
    bool rowVerifies(const QString& id) {
        return testsupport::DepartmentKeys::rowVerifies(database->connection(), id);
    }

    testsupport::DepartmentKeys keys;
    const QString first = QStringLiteral("150102199001010011");
    const QString second = QStringLiteral("150102199001010022");
    const QString third = QStringLiteral("150102199001010033");
    const QString unsubmitted = QStringLiteral("150102199001010044");
};

TEST_F(BulkDecisions, F8PassesTheSelectedAndLeavesTheOneAnotherOfficeDecidedMeanwhile) {
    const testsupport::ScopedEnvironment key("QINGLAN_OFFICE_KEY", keys.secretFile());
    open();
    select({first, second, third});
    auto other = office::Database::open();
    ASSERT_TRUE(other) << other.message().toStdString();
    const office::DecisionSigner signer(*office::SigningKey::read(keys.secretFile()));
    ASSERT_TRUE(office::Review(**other, signer).fail(third, QStringLiteral("学历不符"), std::nullopt));

    boxes.queueAnswer(MsgAnswer::Yes);
    QTest::keyClick(window.get(), Qt::Key_F8);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_EQ(boxes.boxes().at(0).text, QStringLiteral("确定让所选的 3 名待审核考生审核通过吗？"));
    EXPECT_EQ(boxes.boxes().at(0).buttons, toolkit::MsgButtons::YesNo);
    const QString who =
        value(QStringLiteral("SELECT 登录名 || '（' || 系统用户 || '） 于 ' || 时间 FROM 操作记录"))
            .toString();
    EXPECT_EQ(boxes.boxes().at(1).text,
              QStringLiteral("以下 1 名考生未审核，保持原状：\n%1 考生33：该考生的信息已被他人修改(已由 %2 "
                             "审核为未通过：学历不符),请刷新后再审核")
                  .arg(third, who));
    for (const QString& id : {first, second}) {
        EXPECT_EQ(column("通过", id), QVariant(1LL)) << id.toStdString();
        EXPECT_TRUE(rowVerifies(id)) << id.toStdString();
    }
    EXPECT_EQ(column("通过", third), QVariant(0LL));
    EXPECT_EQ(column("理由", third), QVariant(QStringLiteral("学历不符")));
    EXPECT_EQ(auditTrail(), (QStringList{QStringLiteral("审核 %1 待审核→未通过：学历不符").arg(third),
                                         QStringLiteral("审核 %1 待审核→通过").arg(first),
                                         QStringLiteral("审核 %1 待审核→通过").arg(second)}));
    EXPECT_EQ(control<QLabel>("status")->text(), QStringLiteral("已审核通过 2 名考生。1 名考生未审核。"));
}

TEST_F(BulkDecisions, F9FailsTheSelectedWithOneReasonAfterTheConfirmationOnly) {
    const testsupport::ScopedEnvironment key("QINGLAN_OFFICE_KEY", keys.secretFile());
    open();
    select({first, second, unsubmitted});
    control<QComboBox>("reason")->setEditText(QStringLiteral("照片不清晰"));

    boxes.queueAnswer(MsgAnswer::No);
    QTest::keyClick(window.get(), Qt::Key_F9);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("确定让所选的 2 名待审核考生审核不通过吗？\n理由：照片不清晰\n"
                             "另有 1 名不是待审核，不做审核。"));
    EXPECT_EQ(auditTrail(), QStringList());

    select({first, second, unsubmitted});
    boxes.queueAnswer(MsgAnswer::Yes);
    QTest::keyClick(window.get(), Qt::Key_F9);
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("以下 1 名考生未审核，保持原状：\n%1 ：未提交，不是待审核").arg(unsubmitted));
    for (const QString& id : {first, second}) {
        EXPECT_EQ(column("审核", id), QVariant(1LL)) << id.toStdString();
        EXPECT_EQ(column("理由", id), QVariant(QStringLiteral("照片不清晰"))) << id.toStdString();
    }
    EXPECT_EQ(column("审核", unsubmitted), QVariant(0LL));
    EXPECT_EQ(auditTrail(), (QStringList{QStringLiteral("审核 %1 待审核→未通过：照片不清晰").arg(first),
                                         QStringLiteral("审核 %1 待审核→未通过：照片不清晰").arg(second)}));
}

} // namespace
