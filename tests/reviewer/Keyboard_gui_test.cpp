// A review made with the keyboard alone: every key goes to the control that has the focus, as it does
// for a reviewer, so a decision that leaves the focus nowhere, or a reason box the keys cannot reach,
// fails here. Checked in the database and in the audit table.
#include "tests/app/ClientTestSupport.h"
#include "tests/reviewer/ReviewerTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

class KeyboardReview : public reviewertest::ReviewerTest {
protected:
    void SetUp() override {
        ReviewerTest::SetUp();
        addSubmitted(zhang, QStringLiteral("张三"));
        addSubmitted(li, QStringLiteral("李四"));
        addSubmitted(wang, QStringLiteral("王五"));
        ASSERT_TRUE(fixture.execute(
            QStringLiteral("INSERT INTO 词典 (字段, 值, 编号) VALUES ('不通过理由', '照片不清晰', 1), "
                           "('不通过理由', '学历不符合岗位要求', 2)")));
    }

    // A key pressed where the focus is.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr) << "no control has the focus";
        QTest::keyClick(focus, key, modifiers);
    }
    QString currentId() {
        auto* table = control<QTableView>("candidates");
        return table->model()->index(table->currentIndex().row(), 0).data().toString();
    }

    const QString zhang = QStringLiteral("150102199001010011");
    const QString li = QStringLiteral("150102199001010022");
    const QString wang = QStringLiteral("150102199001010033");
};

TEST_F(KeyboardReview, PassFailWithACommonOrATypedReasonAndMoveOn) {
    open();
    auto* table = control<QTableView>("candidates");
    auto* reason = control<QComboBox>("reason");   // its line edit passes the focus to it
    ASSERT_EQ(QApplication::focusWidget(), table); // the arrow keys work from the start
    ASSERT_EQ(currentId(), zhang);

    // F8 passes; the next one awaiting review is shown and the list keeps the focus.
    press(Qt::Key_F8);
    EXPECT_EQ(column("通过", zhang), QVariant(1LL));
    EXPECT_EQ(currentId(), li);
    EXPECT_EQ(QApplication::focusWidget(), table);

    // F9 without a reason decides nothing and goes to the reason box; Down chooses the first common
    // reason and Enter fails with it.
    press(Qt::Key_F9);
    EXPECT_EQ(column("审核", li), QVariant(0LL));
    ASSERT_EQ(QApplication::focusWidget(), reason);
    press(Qt::Key_Down);
    EXPECT_EQ(reason->currentText(), QStringLiteral("照片不清晰"));
    press(Qt::Key_Return);
    EXPECT_EQ(column("理由", li), QStringLiteral("照片不清晰"));
    EXPECT_EQ(currentId(), wang);
    EXPECT_EQ(QApplication::focusWidget(), table);
    EXPECT_TRUE(reason->currentText().isEmpty());

    // Up goes back through the decided ones; F3 skips them to the one still awaiting review.
    press(Qt::Key_Up);
    EXPECT_EQ(currentId(), li);
    EXPECT_TRUE(control<QLabel>("decision")->text().contains(QStringLiteral("照片不清晰")));
    press(Qt::Key_Up);
    EXPECT_EQ(currentId(), zhang);
    press(Qt::Key_F3);
    EXPECT_EQ(currentId(), wang);

    // A typed reason, the last one awaiting review: the window says so and stays on him.
    press(Qt::Key_F9);
    ASSERT_EQ(QApplication::focusWidget(), reason);
    clienttest::typeText(QApplication::focusWidget(), QStringLiteral("工作年限不足"));
    press(Qt::Key_Return);
    EXPECT_EQ(column("理由", wang), QStringLiteral("工作年限不足"));
    EXPECT_EQ(currentId(), wang);
    EXPECT_TRUE(control<QLabel>("status")->text().contains(QStringLiteral("没有待审核的考生了")))
        << control<QLabel>("status")->text().toStdString();
    press(Qt::Key_F3);
    EXPECT_TRUE(control<QLabel>("status")->text().contains(QStringLiteral("列表中没有待审核的考生")));

    // Ctrl+F reaches the search from anywhere.
    press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), control<QLineEdit>("search"));
    clienttest::typeText(QApplication::focusWidget(), QStringLiteral("李"));
    press(Qt::Key_Return);
    EXPECT_EQ(table->model()->rowCount(), 1);
    EXPECT_EQ(currentId(), li);

    EXPECT_EQ(auditTrail(), (QStringList{
                                QStringLiteral("审核 150102199001010011 待审核→通过"),
                                QStringLiteral("审核 150102199001010022 待审核→未通过：照片不清晰"),
                                QStringLiteral("审核 150102199001010033 待审核→未通过：工作年限不足"),
                            }));
    EXPECT_EQ(boxes.count(), 0);
}

} // namespace
