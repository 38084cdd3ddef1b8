// What the identity number says of its holder: an empty 出生日期 and 性别 are filled from a real
// 18-character number, values that differ from it are marked and asked about once at 提交; a number
// changed in the form is asked about, and one that another account holds is refused without saying why.
#include "app/FieldMarks.h"
#include "tests/app/MainWindowTestSupport.h"

#include <QLineEdit>

namespace {

using toolkit::MsgAnswer;

const QString Mismatch = QStringLiteral("与身份证号码不符");
// A real number of a man born on 1985-05-05 (Known, with a check character that does not fit, says
// nothing of its holder).
const QString Man = QStringLiteral("15010219850505431X");

class IdentityFields : public clienttest::MainWindowTest {
protected:
    static QLineEdit* birth(app::frmMain* w) { return find<QLineEdit>(w, "Text1(6)"); }
    static QString status(app::frmMain* w) { return find<QLabel>(w, "Label6")->text(); }
    void submit(app::frmMain* w) { QTest::mouseClick(find<QPushButton>(w, "Command6"), Qt::LeftButton); }
};

TEST_F(IdentityFields, AnEmptyBirthDateAndSexAreFilledAndADifferentValueIsMarked) {
    const struct Case {
        const char* name;
        const char16_t* number;
        const char16_t* storedBirth; // nullptr: not stored
        const char16_t* storedSex;
        const char16_t* shownBirth;
        const char16_t* shownSex;
        bool birthMarked;
        bool sexMarked;
    } cases[] = {
        {"empty", u"15010219850505431X", nullptr, nullptr, u"1985-05-05", u"男", false, false},
        {"same, written otherwise", u"15010219850505431X", u"1985年5月5日", u"男", u"1985年5月5日", u"男",
         false, false},
        {"different", u"15010219850505431X", u"1990-01-01", u"女", u"1990-01-01", u"女", true, true},
        {"unreadable date", u"15010219850505431X", u"不详", u"男", u"不详", u"男", false, false},
        {"a woman's number", u"150102199203040021", nullptr, u"男", u"1992-03-04", u"男", false, true},
        {"fifteen digits", u"150102850505431", nullptr, nullptr, u"", u"", false, false},
        {"wrong check character", u"15010219850505432X", nullptr, nullptr, u"", u"", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString number = QString::fromUtf16(c.number);
        testsupport::RegistrationFixture::Columns columns{{QStringLiteral("姓名"), QStringLiteral("张三")}};
        if (c.storedBirth)
            columns.append({QStringLiteral("出生日期"), QString::fromUtf16(c.storedBirth)});
        if (c.storedSex)
            columns.append({QStringLiteral("性别"), QString::fromUtf16(c.storedSex)});
        ASSERT_TRUE(db.execute(QStringLiteral("delete from 考生")));
        ASSERT_TRUE(db.addCandidate(number, columns));
        QPointer<app::frmMain> w = open(number);
        EXPECT_EQ(birth(w)->text(), QString::fromUtf16(c.shownBirth));
        EXPECT_EQ(list(w, 0)->currentText(), QString::fromUtf16(c.shownSex));
        EXPECT_EQ(app::FieldMarks::reason(birth(w)), c.birthMarked ? Mismatch : QString());
        EXPECT_EQ(app::FieldMarks::reason(list(w, 0)), c.sexMarked ? Mismatch : QString());
        const auto* mark = w->findChild<QLabel*>(QStringLiteral("Mark(Text1(6))"));
        EXPECT_EQ(mark && mark->isVisible(), c.birthMarked);
        if (mark && mark->isVisible()) {
            EXPECT_EQ(mark->toolTip(), Mismatch);
            EXPECT_GT(mark->x(), birth(w)->geometry().right()); // beside the field
        }
        // Filling in what the number says is not a change he made: leaving asks nothing.
        const int asked = boxes.count();
        w->close();
        EXPECT_EQ(boxes.count(), asked);
    }
}

TEST_F(IdentityFields, ANumberTypedIntoTheFormFillsTheEmptyFieldsWhenHeLeavesIt) {
    ASSERT_TRUE(db.addCandidate(QStringLiteral("150102850505431"),
                                {{QStringLiteral("姓名"), QStringLiteral("张三")}}));
    app::frmMain* w = open(QStringLiteral("150102850505431"));
    ASSERT_TRUE(birth(w)->text().isEmpty());
    retype(w, find(w, "Text1(5)"), Man);
    find<QLineEdit>(w, "Text1(7)")->setFocus(); // leaves the number
    EXPECT_EQ(birth(w)->text(), QStringLiteral("1985-05-05"));
    EXPECT_EQ(list(w, 0)->currentText(), QStringLiteral("男"));

    // A date changed to another one is marked as soon as he leaves it, with the reason in the status.
    retype(w, birth(w), QStringLiteral("1985-06-05"));
    find<QLineEdit>(w, "Text1(7)")->setFocus();
    EXPECT_EQ(app::FieldMarks::reason(birth(w)), Mismatch);
    EXPECT_EQ(status(w), QStringLiteral("提示:出生日期与身份证号码不符！"));
    retype(w, birth(w), QStringLiteral("1985-05-05"));
    find<QLineEdit>(w, "Text1(7)")->setFocus();
    EXPECT_TRUE(app::FieldMarks::reason(birth(w)).isEmpty());
    boxes.queueAnswer(MsgAnswer::Yes);
}

TEST_F(IdentityFields, AMismatchIsAskedAboutOnceAtSubmission) {
    ASSERT_TRUE(db.addCandidate(Man, {{QStringLiteral("姓名"), QStringLiteral("张三")},
                                      {QStringLiteral("性别"), QStringLiteral("女")},
                                      {QStringLiteral("审核"), 1},
                                      {QStringLiteral("通过"), 0}}));
    app::frmMain* w = open(Man);
    const QString question = QStringLiteral("性别与身份证号码不符,确定提交吗？");

    // No: nothing is stored, and the form stays as it is.
    submit(w);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, question);
    EXPECT_EQ(boxes.last().buttons, toolkit::MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(status(w), QStringLiteral("提示:报名信息尚未提交,请检查后再提交！"));
    EXPECT_EQ(column(QStringLiteral("审核"), Man), QVariant(1LL));
    EXPECT_TRUE(column(QStringLiteral("出生日期"), Man).isNull());

    // Yes: stored as he has it; asked no more for the same values.
    boxes.queueAnswer(MsgAnswer::Yes);
    submit(w);
    EXPECT_EQ(status(w), QStringLiteral("提示：提交成功！"));
    EXPECT_EQ(column(QStringLiteral("性别"), Man).toString(), QStringLiteral("女"));
    EXPECT_EQ(column(QStringLiteral("出生日期"), Man).toString(), QStringLiteral("1985-05-05"));
    submit(w);
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(status(w), QStringLiteral("提示：提交成功！"));

    // Another difference is asked about again.
    retype(w, birth(w), QStringLiteral("1986-05-05"));
    submit(w);
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.last().text, QStringLiteral("出生日期、性别与身份证号码不符,确定提交吗？"));
    EXPECT_EQ(column(QStringLiteral("出生日期"), Man).toString(), QStringLiteral("1985-05-05"));
    boxes.queueAnswer(MsgAnswer::Yes);
}

// A changed number moves the account: he is asked, with the number he must log in with from now on.
TEST_F(IdentityFields, AChangedNumberIsAskedAboutAndAnotherAccountsNumberIsRefusedWithoutSayingWhy) {
    ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("姓名"), QStringLiteral("张三")}}));
    ASSERT_TRUE(db.addCandidate(Other, {{QStringLiteral("姓名"), QStringLiteral("王五")}}));
    const QString moved = QStringLiteral("11010519491231002X");
    app::frmMain* w = open(Known);
    retype(w, find(w, "Text1(5)"), moved);
    submit(w);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("身份证号码已改为%1,以后须用新号码登录。确定提交吗？").arg(moved));
    EXPECT_EQ(boxes.last().buttons, toolkit::MsgButtons::YesNoDefaultNo);
    EXPECT_EQ(w->SelectID, Known);
    EXPECT_EQ(column(QStringLiteral("姓名"), Known).toString(), QStringLiteral("张三"));
    EXPECT_FALSE(column(QStringLiteral("姓名"), moved).isValid());

    // Another account's number: the same neutral refusal as any number that cannot be used.
    retype(w, find(w, "Text1(5)"), Other);
    boxes.queueAnswer(MsgAnswer::Yes);
    submit(w);
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(boxes.last().text, QStringLiteral("该身份证号码不能使用,请检查！"));
    EXPECT_FALSE(boxes.last().text.contains(QStringLiteral("重复")));
    EXPECT_EQ(QApplication::focusWidget(), find(w, "Text1(5)"));
    EXPECT_EQ(column(QStringLiteral("姓名"), Other).toString(), QStringLiteral("王五"));

    // Yes to a free number: the account moves, and the window follows it.
    retype(w, find(w, "Text1(5)"), moved);
    boxes.queueAnswer(MsgAnswer::Yes);
    submit(w);
    EXPECT_EQ(status(w), QStringLiteral("提示：提交成功！"));
    EXPECT_EQ(w->SelectID, moved);
    EXPECT_EQ(column(QStringLiteral("姓名"), moved).toString(), QStringLiteral("张三"));
    EXPECT_FALSE(column(QStringLiteral("姓名"), Known).isValid());
    // What the new number says of its holder came with it.
    EXPECT_EQ(column(QStringLiteral("出生日期"), moved).toString(), QStringLiteral("1949-12-31"));
    EXPECT_EQ(column(QStringLiteral("性别"), moved).toString(), QStringLiteral("女"));
}

} // namespace
