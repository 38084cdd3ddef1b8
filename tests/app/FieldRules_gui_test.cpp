// The office's rules for the fields (字段规则): a field that breaks its rule is marked as soon as he
// leaves it; 提交 lists every problem in one box, focuses the first and stores nothing; without the
// table the form is stored as it stands.
#include "app/FieldMarks.h"
#include "tests/app/MainWindowTestSupport.h"

#include <QLineEdit>

namespace {

class FieldRules : public clienttest::MainWindowTest {
protected:
    void rule(const QString& field, bool required, const QString& format = QString(), int digits = 0) {
        ASSERT_TRUE(
            db.execute(QStringLiteral("insert into 字段规则 (字段, 必填, 格式, 位数) values (?, ?, ?, ?)"),
                       {field, required, format.isEmpty() ? QVariant() : QVariant(format),
                        digits ? QVariant(digits) : QVariant()}));
    }
    static QString status(app::frmMain* w) { return find<QLabel>(w, "Label6")->text(); }
    static void submit(app::frmMain* w) {
        QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton);
    }
    // Leaves the field he is in for another one of its page.
    static void leave(QWidget* box) {
        for (auto* other : box->parentWidget()->findChildren<QLineEdit*>(Qt::FindDirectChildrenOnly))
            if (other != box && other->isVisible()) {
                other->setFocus();
                ASSERT_EQ(QApplication::focusWidget(), other);
                return;
            }
        FAIL() << "no other field on the page";
    }
};

// Each field with its rule, typed and left: what the mark says, and whether 提交 stores the form.
TEST_F(FieldRules, AFieldThatBreaksItsRuleIsMarkedWhenHeLeavesItAndNothingIsStored) {
    const struct Case {
        const char* control;
        const char* field;
        bool required;
        const char* format;
        int digits;
        const char* typed;
        const char* problem; // empty: kept, and the form is stored
    } cases[] = {
        {"Text1(7)", "手机号码", true, "手机号码", 0, "1380013800", "应为以1开头的11位数字"},
        {"Text1(7)", "手机号码", true, "手机号码", 0, "13800138000", ""},
        {"Text1(8)", "EMail", false, "电子邮件", 0, "zhangxm@example", "不是有效的电子邮件地址"},
        {"Text1(8)", "EMail", false, "电子邮件", 0, "", ""},
        {"Text1(6)", "出生日期", true, "日期", 0, "1985-13-01", "应为日期,如1985-05-05"},
        {"Text1(13)", "毕业证号", false, "数字", 12, "10128120060", "应为12位数字"},
        {"Text1(9)", "户口所在地", true, "", 0, " ", "必须填写"},
        {"Text1(34)", "奖惩情况", true, "", 0, "", "必须填写"},
        {"Text1(32)", "工作年限", false, "数字", 0, "5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ASSERT_TRUE(db.execute(QStringLiteral("delete from 字段规则")));
        ASSERT_TRUE(db.execute(QStringLiteral("delete from 考生")));
        ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("姓名"), QStringLiteral("张三")},
                                            {QStringLiteral("审核"), 1},
                                            {QStringLiteral("通过"), 0}}));
        rule(QString::fromUtf8(c.field), c.required, QString::fromUtf8(c.format), c.digits);
        QPointer<app::frmMain> w = open(Known);
        QWidget* box = find(w, QString::fromLatin1(c.control));
        retype(w, box, QString::fromUtf8(c.typed));
        leave(box);
        const QString problem = QString::fromUtf8(c.problem);
        EXPECT_EQ(app::FieldMarks::reason(box), problem);
        const auto* mark =
            w->findChild<QLabel*>(QStringLiteral("Mark(%1)").arg(QString::fromLatin1(c.control)));
        EXPECT_EQ(mark && mark->isVisible(), !problem.isEmpty());
        if (!problem.isEmpty()) {
            EXPECT_EQ(box->toolTip(), problem);
            EXPECT_TRUE(status(w).endsWith(problem + u'！')) << status(w).toStdString();
        }

        const int asked = boxes.count();
        submit(w);
        if (problem.isEmpty()) {
            EXPECT_EQ(status(w), QStringLiteral("提示：提交成功！"));
            EXPECT_EQ(column(QString::fromUtf8(c.field), Known).toString().trimmed(),
                      QString::fromUtf8(c.typed).trimmed());
        } else {
            ASSERT_EQ(boxes.count(), asked + 1);
            EXPECT_TRUE(boxes.last().text.contains(problem)) << boxes.last().text.toStdString();
            EXPECT_EQ(status(w), QStringLiteral("提示:报名信息有1处不符合要求,尚未提交！"));
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_EQ(column(QStringLiteral("审核"), Known), QVariant(1LL)); // nothing stored
            boxes.queueAnswer(toolkit::MsgAnswer::Yes);
        }
        w->close();
    }
}

// The account of a new candidate, page 1 only: every broken rule in one box, the first focused (the
// photo's button, which comes first on page 0), nothing stored; once mended, the form goes through.
TEST_F(FieldRules, SubmittingListsEveryProblemAtOnce) {
    rule(QStringLiteral("姓名"), true);
    rule(QStringLiteral("手机号码"), true, QStringLiteral("手机号码"));
    rule(QStringLiteral("EMail"), false, QStringLiteral("电子邮件"));
    rule(QStringLiteral("应聘岗位"), true);
    rule(QStringLiteral("照片"), true);
    ASSERT_TRUE(db.addCandidate(Known));
    app::frmMain* w = open(Known);
    retype(w, find(w, "Text1(0)"), QStringLiteral("张小明"));
    retype(w, find(w, "Text1(7)"), QStringLiteral("1380013800"));
    retype(w, find(w, "Text1(8)"), QStringLiteral("zhangxm@example"));
    submit(w);
    ASSERT_EQ(boxes.count(), 1);
    const QString listed = boxes.last().text;
    for (const char* line : {"照片：请选择照片", "手机号码：应为以1开头的11位数字",
                             "E-Mail：不是有效的电子邮件地址", "应聘岗位：必须填写"})
        EXPECT_TRUE(listed.contains(QString::fromUtf8(line))) << line << "\n" << listed.toStdString();
    EXPECT_FALSE(listed.contains(QStringLiteral("姓名")));
    EXPECT_EQ(status(w), QStringLiteral("提示:报名信息有4处不符合要求,尚未提交！"));
    EXPECT_EQ(QApplication::focusWidget(), find(w, "Command12"));
    EXPECT_TRUE(column(QStringLiteral("手机号码"), Known).isNull());
    EXPECT_TRUE(column(QStringLiteral("姓名"), Known).isNull());
    EXPECT_EQ(app::FieldMarks::reason(list(w, 4)), QStringLiteral("必须填写"));

    clienttest::ScriptedFileDialog dialogs;
    dialogs.choose(clienttest::writePicture(db.home(), QStringLiteral("me.jpg"), {60, 80}, Qt::blue, "JPG"));
    QTest::mouseClick(find<QPushButton>(w, "Command12"), Qt::LeftButton);
    submit(w);
    ASSERT_EQ(boxes.count(), 2);
    EXPECT_FALSE(boxes.last().text.contains(QStringLiteral("照片")));
    EXPECT_EQ(QApplication::focusWidget(), find(w, "Text1(7)")); // now the first problem
    retype(w, find(w, "Text1(7)"), QStringLiteral("13800138000"));
    retype(w, find(w, "Text1(8)"), QStringLiteral("zhangxm@example.com"));
    choose(w, list(w, 4), QStringLiteral("综合管理"));
    submit(w);
    EXPECT_EQ(status(w), QStringLiteral("提示：提交成功！"));
    EXPECT_EQ(column(QStringLiteral("手机号码"), Known).toString(), QStringLiteral("13800138000"));
    EXPECT_TRUE(app::FieldMarks::reason(find(w, "Text1(7)")).isEmpty());
}

// A database made before the rules existed: the form is stored as it stands, as it always was.
TEST_F(FieldRules, WithoutTheTableNothingIsChecked) {
    ASSERT_TRUE(db.execute(QStringLiteral("drop table 字段规则")));
    ASSERT_TRUE(db.addCandidate(Known));
    app::frmMain* w = open(Known);
    retype(w, find(w, "Text1(7)"), QStringLiteral("1380013800"));
    submit(w);
    EXPECT_EQ(status(w), QStringLiteral("提示：提交成功！"));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(column(QStringLiteral("手机号码"), Known).toString(), QStringLiteral("1380013800"));
}

} // namespace
