// The login window: identity check, the Enter chain, account creation and login, status texts and
// focus, stored password hashes.
#include "app/frmLogin.h"
#include "app/frmMain.h"
#include "support/PasswordHash.h"
#include "tests/app/ClientTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace {

using clienttest::showAndActivate;
using clienttest::typeText;

// The tests compare these texts with Label1 whole, punctuation included: the colon and comma are
// half-width, the closing exclamation mark full-width.
const QString EnterNumber = QStringLiteral("提示:请输入有效身份证号码登录！");
const QString EnterPassword = QStringLiteral("提示:请输入有效密码！");
const QString WelcomeNew = QStringLiteral("提示:欢迎报名,请确认密码后登录！");
const QString FoundRow = QStringLiteral("提示:已找到您的报名信息,请输入密码！");
const QString Mismatch = QStringLiteral("提示:两次输入的密码不同,请重新输入！");

// Passes the check on 18-character numbers: its first 17 digits, each times its weight, sum to
// 166, and 166 mod 11 = 1 calls for the check character 0. A new account can therefore be made
// with it.
const QString NewNumber = QStringLiteral("150102199001011230");
// Fails the same check: the sum is 257, and 257 mod 11 = 4 calls for 8, not X. Tests put this row
// in with addCandidate, so a login with it also shows that the number of an existing account is
// not checked again.
const QString Known = QStringLiteral("15010219850505432X");

// Fixture with one login window on a started-up database. The window is a member, so it is
// constructed before SetUp runs the start-up and destroyed after TearDown has closed the
// connection; neither its constructor nor its destructor may count on an open database.
class Login : public clienttest::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        // The window has to be active, not merely shown: QApplication::focusWidget() is null while
        // no window of the program is active, and the focus checks below would then fail.
        ASSERT_TRUE(showAndActivate(&login));
    }

    QWidget* focus() const { return QApplication::focusWidget(); }
    // Reads the column as it is stored, hash or plain text. A null value turns into an empty text
    // here, so the tests prove that no account was made by counting rows with candidates()
    // instead.
    QString storedPassword(const QString& number) {
        return db.value(QStringLiteral("select 登录密码 from 考生 where 身份证号码=?"), {number}).toString();
    }
    qlonglong candidates() { return db.value(QStringLiteral("select count(*) from 考生")).toLongLong(); }

    // Types the number into Text1 and presses Enter.
    void enterNumber(const QString& number) {
        // Focus set this way selects nothing, and the typing goes in at the cursor. The box must
        // be empty or its text selected beforehand, or the new number is mixed with the old one.
        find<QLineEdit>(login, "Text1")->setFocus();
        typeText(find<QLineEdit>(login, "Text1"), number);
        QTest::keyClick(find<QLineEdit>(login, "Text1"), Qt::Key_Return);
    }

    // TearDown deletes whatever window is still visible after close(). This one is not on the
    // heap, so it must accept being closed.
    app::frmLogin login;
};

TEST_F(Login, StartsWithTheNumberPromptAndTheConfirmationHidden) {
    EXPECT_EQ(login.windowTitle(), QStringLiteral("用户登录"));
    EXPECT_TRUE(login.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(login.size(), QSize(315, 153));
    EXPECT_EQ(find<QLabel>(login, "Label1")->text(), EnterNumber);
    // isHidden() asks whether the control itself was hidden, whatever the state of its window;
    // isVisible() would also be false for a control of a window that is not showing.
    EXPECT_TRUE(find<QLabel>(login, "Label4")->isHidden());
    EXPECT_TRUE(find<QLineEdit>(login, "Text3")->isHidden());
    EXPECT_EQ(find<QLineEdit>(login, "Text2")->echoMode(), QLineEdit::Password);
    // The style hint gives the code of the masking character. Asking it with the box itself as the
    // widget takes in a style set on that box alone.
    EXPECT_EQ(
        find<QLineEdit>(login, "Text2")
            ->style()
            ->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, find<QLineEdit>(login, "Text2")),
        '*');
    EXPECT_EQ(find<QLineEdit>(login, "Text1")->geometry(), QRect(112, 32, 157, 18));
    EXPECT_EQ(find<QPushButton>(login, "Command1")->text(), QStringLiteral("登录"));
    // Against the 315 x 153 window this leaves 9 pixels to the right of the button (253 + 53 =
    // 306) and 8 below it (120 + 25 = 145).
    EXPECT_EQ(find<QPushButton>(login, "Command4")->geometry(), QRect(253, 120, 53, 25));
    EXPECT_EQ(focus(), find<QLineEdit>(login, "Text1"));
}

TEST_F(Login, ANewCandidateConfirmsHisPasswordThroughTheEnterChainAndGetsAHashedAccount) {
    // Both kinds of quote, a semicolon and a comment mark: a statement built by joining texts
    // would break on it. With 11 characters it also meets the minimum of six.
    const QString password = QStringLiteral("Pa'ss\"wd;--");
    // Enter in Text1 looks the number up. No row has it, so the confirmation controls appear and
    // the focus moves on to the password.
    enterNumber(NewNumber);
    EXPECT_EQ(focus(), find<QLineEdit>(login, "Text2"));
    EXPECT_FALSE(find<QLineEdit>(login, "Text3")->isHidden());
    EXPECT_FALSE(find<QLabel>(login, "Label4")->isHidden());
    EXPECT_EQ(find<QLabel>(login, "Label1")->text(), WelcomeNew);

    typeText(find<QLineEdit>(login, "Text2"), password);
    QTest::keyClick(find<QLineEdit>(login, "Text2"), Qt::Key_Return);
    EXPECT_EQ(focus(), find<QLineEdit>(login, "Text3"));
    typeText(find<QLineEdit>(login, "Text3"), password);
    // Enter in the last box submits the form, as a click on Command1 does.
    QTest::keyClick(find<QLineEdit>(login, "Text3"), Qt::Key_Return);

    // A QPointer turns null if the window is deleted, so the checks below cannot touch a dead
    // window.
    QPointer<app::frmMain> main = login.mainWindow();
    ASSERT_TRUE(main);
    EXPECT_TRUE(main->isVisible());
    EXPECT_FALSE(login.isVisible());
    EXPECT_EQ(main->SelectID, NewNumber);
    EXPECT_EQ(main->windowTitle(), QStringLiteral("青岚")); // a new account has no name yet
    EXPECT_EQ(boxes.count(), 0);

    const QString stored = storedPassword(NewNumber);
    EXPECT_TRUE(support::PasswordHash::isHash(stored)) << stored.toStdString();
    EXPECT_FALSE(stored.contains(password));
    EXPECT_TRUE(support::PasswordHash::check(password, stored).matches);
    // Differs from the password only in the case of its first letter, so a check that ignored case
    // would fail here.
    EXPECT_FALSE(support::PasswordHash::check(QStringLiteral("pa'ss\"wd;--"), stored).matches);
}

TEST_F(Login, AMismatchedConfirmationCreatesNoAccount) {
    enterNumber(NewNumber);
    typeText(find<QLineEdit>(login, "Text2"), QStringLiteral("abc"));
    QTest::keyClick(find<QLineEdit>(login, "Text2"), Qt::Key_Return);
    // The two entries differ only in case. Both are shorter than six characters, yet the status
    // speaks of the mismatch: the entries are compared before the length rule is applied.
    typeText(find<QLineEdit>(login, "Text3"), QStringLiteral("abC"));
    QTest::keyClick(find<QLineEdit>(login, "Text3"), Qt::Key_Return);
    EXPECT_EQ(find<QLabel>(login, "Label1")->text(), Mismatch);
    EXPECT_EQ(focus(), find<QLineEdit>(login, "Text2"));
    // The refused password is left selected, so that typing replaces it.
    EXPECT_EQ(find<QLineEdit>(login, "Text2")->selectedText(), QStringLiteral("abc"));

    // An empty confirmation is a mismatch too.
    find<QLineEdit>(login, "Text3")->clear();
    QTest::mouseClick(find<QPushButton>(login, "Command1"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(login, "Label1")->text(), Mismatch);
    EXPECT_EQ(focus(), find<QLineEdit>(login, "Text2"));
    EXPECT_FALSE(login.mainWindow());
    EXPECT_EQ(candidates(), 0);
}

TEST_F(Login, AFailedInsertLeavesTheWindowOpenWithTheFieldsAsTyped) {
    // The trigger stands on 考生记录 because 考生 is a view, and SQLite allows a BEFORE trigger on a
    // table only. The lookup still works, so the login gets as far as the insert, which
    // raise(abort) makes fail.
    ASSERT_TRUE(db.execute(QStringLiteral(
        "create trigger refuse before insert on 考生记录 begin select raise(abort, '不允许新帐户'); end")));
    enterNumber(NewNumber);
    typeText(find<QLineEdit>(login, "Text2"), QStringLiteral("abcdef"));
    QTest::keyClick(find<QLineEdit>(login, "Text2"), Qt::Key_Return);
    typeText(find<QLineEdit>(login, "Text3"), QStringLiteral("abcdef"));
    QTest::keyClick(find<QLineEdit>(login, "Text3"), Qt::Key_Return);
    EXPECT_EQ(find<QLabel>(login, "Label1")->text(), QStringLiteral("提示:申请帐户失败,请联系人事部门！"));
    ASSERT_EQ(boxes.count(), 1); // the database layer's own box comes first
    EXPECT_EQ(boxes.last().title, QStringLiteral("错误信息"));
    // The box reports a failed statement that had to do with the new password; the password must
    // not be readable in it.
    EXPECT_FALSE(boxes.last().text.contains(QStringLiteral("abcdef")));
    // The focus stays where Enter was pressed. After a mismatch it would go back to Text2, but
    // here the typed values are not at fault.
    EXPECT_EQ(focus(), find<QLineEdit>(login, "Text3"));
    EXPECT_EQ(find<QLineEdit>(login, "Text1")->text(), NewNumber);
    EXPECT_EQ(find<QLineEdit>(login, "Text2")->text(), QStringLiteral("abcdef"));
    EXPECT_FALSE(login.mainWindow());
    EXPECT_TRUE(login.isVisible());
}

TEST_F(Login, AKnownCandidateWithAPlainTextPasswordLogsInWithHisNameAndTheValueBecomesAHash) {
    ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("登录密码"), QStringLiteral("Se'cret")},
                                        {QStringLiteral("姓名"), QStringLiteral("张三")}}));
    // Text left in the password box before the number is entered shows that arriving there selects
    // the old content.
    find<QLineEdit>(login, "Text2")->setText(QStringLiteral("old"));
    enterNumber(Known);
    EXPECT_EQ(find<QLabel>(login, "Label1")->text(), FoundRow);
    EXPECT_EQ(focus(), find<QLineEdit>(login, "Text2"));
    EXPECT_EQ(find<QLineEdit>(login, "Text2")->selectedText(), QStringLiteral("old"));
    EXPECT_TRUE(find<QLineEdit>(login, "Text3")->isHidden());

    // The comparison is case-sensitive; the whole text is selected again, so typing replaces it.
    typeText(find<QLineEdit>(login, "Text2"), QStringLiteral("se'cret"));
    QTest::keyClick(find<QLineEdit>(login, "Text2"), Qt::Key_Return);
    // One failure of the five allowed, so 5 - 1 = 4 tries are left.
    EXPECT_EQ(find<QLabel>(login, "Label1")->text(), QStringLiteral("提示:密码错误,还可尝试4次！"));
    EXPECT_EQ(focus(), find<QLineEdit>(login, "Text2"));
    EXPECT_EQ(find<QLineEdit>(login, "Text2")->selectedText(), QStringLiteral("se'cret"));
    EXPECT_FALSE(login.mainWindow());
    // A failed attempt must leave the stored plain text alone; it is replaced by a hash only once
    // the right password has been given.
    EXPECT_EQ(storedPassword(Known), QStringLiteral("Se'cret"));

    // Nothing is cleared first: the refused text is still selected, and the first key replaces it.
    typeText(find<QLineEdit>(login, "Text2"), QStringLiteral("Se'cret"));
    QTest::keyClick(find<QLineEdit>(login, "Text2"), Qt::Key_Return);
    ASSERT_TRUE(login.mainWindow());
    EXPECT_EQ(login.mainWindow()->windowTitle(), QStringLiteral("青岚,欢迎您:[张三]"));
    EXPECT_EQ(login.mainWindow()->SelectID, Known);
    const QString stored = storedPassword(Known);
    EXPECT_TRUE(support::PasswordHash::isHash(stored));
    EXPECT_TRUE(support::PasswordHash::check(QStringLiteral("Se'cret"), stored).matches);
}

TEST_F(Login, AHashedAccountLogsInAndKeepsItsHash) {
    // The last character lies outside the BMP and takes two UTF-16 units. typeText commits these
    // characters through the input method and drops them if the box refuses it, so this login also
    // needs a password box that accepts one. Three characters are enough here: the minimum of six
    // is for new accounts.
    const QString hash = support::PasswordHash::make(QStringLiteral("密码𠀀"));
    ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("登录密码"), hash}}));
    enterNumber(Known);
    typeText(find<QLineEdit>(login, "Text2"), QStringLiteral("密码𠀀"));
    QTest::mouseClick(find<QPushButton>(login, "Command1"), Qt::LeftButton);
    ASSERT_TRUE(login.mainWindow());
    EXPECT_EQ(login.mainWindow()->windowTitle(), QStringLiteral("青岚")); // no name stored
    // Compared as text, so even a fresh hash of the same password would fail: a value that is
    // already a hash is not rewritten.
    EXPECT_EQ(storedPassword(Known), hash);
}

TEST_F(Login, AnEmptyPasswordIsRefused) {
    // The stored password is not empty, so the refusal comes from the empty box and not from an
    // account without a password.
    ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("登录密码"), QStringLiteral("x")}}));
    enterNumber(Known);
    QTest::mouseClick(find<QPushButton>(login, "Command1"), Qt::LeftButton);
    EXPECT_EQ(find<QLabel>(login, "Label1")->text(), EnterPassword);
    EXPECT_EQ(focus(), find<QLineEdit>(login, "Text2"));
    EXPECT_FALSE(login.mainWindow());
}

// Each length runs as a test of its own, with a new database and a new window.
class LoginNumberLength : public Login, public ::testing::WithParamInterface<int> {};

TEST_P(LoginNumberLength, OnlyFifteenOrEighteenCharactersAreANumber) {
    // The first 18 characters carry a fitting check digit: the sum is 368, and 368 mod 11 = 5
    // calls for 7.
    const QString number = QStringLiteral("12345678901234567700").left(GetParam()); // 15 and 18: real numbers
    find<QLineEdit>(login, "Text2")->setText(QStringLiteral("pw"));
    find<QLineEdit>(login, "Text1")->setFocus();
    typeText(find<QLineEdit>(login, "Text1"), number);
    // The button is clicked without Enter in the number box, so the number has to be looked up on
    // this path too.
    QTest::mouseClick(find<QPushButton>(login, "Command1"), Qt::LeftButton);
    if (GetParam() == 15 || GetParam() == 18) {
        // "pw" is shorter than six characters, but the empty confirmation is reported first.
        EXPECT_EQ(find<QLabel>(login, "Label1")->text(),
                  Mismatch); // a new number: the confirmation is still empty
        EXPECT_FALSE(find<QLineEdit>(login, "Text3")->isHidden());
    } else {
        EXPECT_EQ(find<QLabel>(login, "Label1")->text(), EnterNumber);
        EXPECT_EQ(focus(), find<QLineEdit>(login, "Text1"));
        // With 19 characters the whole text must still be there, so the box may not cut its input
        // to 18.
        EXPECT_EQ(find<QLineEdit>(login, "Text1")->selectedText(), number);
        EXPECT_TRUE(find<QLineEdit>(login, "Text3")->isHidden());
    }
    EXPECT_FALSE(login.mainWindow());
}

// The two accepted lengths and their neighbours on both sides.
INSTANTIATE_TEST_SUITE_P(Lengths, LoginNumberLength, ::testing::Values(14, 15, 16, 17, 18, 19));

TEST_F(Login, LeavingTheNumberWithAWrongLengthHidesTheConfirmationAndKeepsTheStatus) {
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNO"); // 15 characters of any kind
    // The lookup goes by length alone, so letters are welcomed as a new number; their kind is
    // checked when an account is to be made.
    enterNumber(letters);
    ASSERT_FALSE(find<QLineEdit>(login, "Text3")->isHidden());
    ASSERT_EQ(find<QLabel>(login, "Label1")->text(), WelcomeNew);

    find<QLineEdit>(login, "Text1")->setFocus();
    // End drops a selection and puts the cursor last, so Backspace takes one character, 15 to 14,
    // and not the whole text.
    QTest::keyClick(find<QLineEdit>(login, "Text1"), Qt::Key_End);
    QTest::keyClick(find<QLineEdit>(login, "Text1"), Qt::Key_Backspace);
    QTest::keyClick(find<QLineEdit>(login, "Text1"), Qt::Key_Tab);
    EXPECT_TRUE(find<QLineEdit>(login, "Text3")->isHidden());
    EXPECT_TRUE(find<QLabel>(login, "Label4")->isHidden());
    // Leaving the box with a wrong length only hides the confirmation. The prompt for a valid
    // number belongs to an attempt to log in.
    EXPECT_EQ(find<QLabel>(login, "Label1")->text(), WelcomeNew);
}

TEST_F(Login, HostileTextIsAPasswordLikeAnyOtherAndANumberThatCreatesNoAccount) {
    // Eighteen characters, so the text passes the length test and reaches the lookup.
    const QString number = QStringLiteral("x' or '1'='1' --ab"); // 18 characters
    ASSERT_EQ(number.size(), 18);
    const QString password = QStringLiteral("'); drop table 考生;--𠀀");
    ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("登录密码"), QStringLiteral("x")}}));
    enterNumber(number);
    // Pasted into the statement, the condition '1'='1' would match the row of Known and the status
    // would be FoundRow. The welcome shows that the text was compared as a plain value.
    EXPECT_EQ(find<QLabel>(login, "Label1")->text(), WelcomeNew);
    typeText(find<QLineEdit>(login, "Text2"), password);
    QTest::keyClick(find<QLineEdit>(login, "Text2"), Qt::Key_Return);
    typeText(find<QLineEdit>(login, "Text3"), password);
    QTest::keyClick(find<QLineEdit>(login, "Text3"), Qt::Key_Return);
    EXPECT_FALSE(login.mainWindow()); // not a real number
    EXPECT_EQ(candidates(), 1);

    // Only the number is replaced. The refusal left both password boxes as typed, so the click can
    // create the account with the same password.
    find<QLineEdit>(login, "Text1")->setFocus();
    QTest::keyClick(find<QLineEdit>(login, "Text1"), Qt::Key_A, Qt::ControlModifier);
    typeText(find<QLineEdit>(login, "Text1"), NewNumber);
    QTest::mouseClick(find<QPushButton>(login, "Command1"), Qt::LeftButton);
    ASSERT_TRUE(login.mainWindow());
    EXPECT_EQ(candidates(), 2);
    EXPECT_TRUE(support::PasswordHash::check(password, storedPassword(NewNumber)).matches);
    EXPECT_EQ(storedPassword(Known), QStringLiteral("x"));
}

// A new account needs a number that passes the standard's check and a password of 6 characters; the
// status line says which is wrong, and no row is made.
TEST_F(Login, ANewAccountNeedsARealNumberAndAPasswordOfSixCharacters) {
    // The number 150102199001011230 is the right one, so ending it in 4 breaks the check. An A in
    // the 18th place counts as a wrong check character, while a space inside the number, or a
    // letter in a 15-character one, counts as a wrong character. The last case has a good number
    // and five characters of password.
    const struct {
        const char* number;
        const char* password;
        const char16_t* status;
    } cases[] = {
        {"150102199001011234", "secret", u"提示:身份证号码校验位不正确,请检查后重新输入！"},
        {"15010219900101123A", "secret", u"提示:身份证号码校验位不正确,请检查后重新输入！"},
        {"1501021990 101123X", "secret", u"提示:身份证号码只能由数字组成(18位号码末位可为X),请检查！"},
        {"15010219900101a", "secret", u"提示:身份证号码只能由数字组成(18位号码末位可为X),请检查！"},
        {"150102199001011230", "12345", u"提示:密码至少需要6位,请重新输入！"},
    };
    // One window serves all the cases, so each pass selects the old number and password and types
    // over them.
    for (const auto& c : cases) {
        find<QLineEdit>(login, "Text1")->setFocus();
        QTest::keyClick(find<QLineEdit>(login, "Text1"), Qt::Key_A, Qt::ControlModifier);
        typeText(find<QLineEdit>(login, "Text1"), QString::fromUtf8(c.number));
        QTest::keyClick(find<QLineEdit>(login, "Text1"), Qt::Key_Return);
        QTest::keyClick(find<QLineEdit>(login, "Text2"), Qt::Key_A, Qt::ControlModifier);
        typeText(find<QLineEdit>(login, "Text2"), QString::fromUtf8(c.password));
        // The confirmation equals the password; otherwise the mismatch would be reported and hide
        // the rule under test.
        find<QLineEdit>(login, "Text3")->setText(QString::fromUtf8(c.password));
        QTest::mouseClick(find<QPushButton>(login, "Command1"), Qt::LeftButton);
        EXPECT_EQ(find<QLabel>(login, "Label1")->text(), QString::fromUtf16(c.status)) << c.number;
        EXPECT_FALSE(login.mainWindow()) << c.number;
        EXPECT_EQ(candidates(), 0) << c.number;
    }
}

// Every hint the status line gives is shown whole: its wrapped lines fit the label, and the label the
// window, also in a face whose lines are taller than the Song face's (as another machine's may be).
TEST_F(Login, EveryHintIsShownWhole) {
    ASSERT_TRUE(db.addCandidate(
        Known, {{QStringLiteral("登录密码"), support::PasswordHash::make(QStringLiteral("right!"))}}));
    QFont taller(QStringLiteral("WenQuanYi Micro Hei"));
    taller.setPointSize(9);
    // If the font is missing, Qt substitutes another one, which may be no taller; the test stops
    // here rather than pass without having tried a taller face.
    ASSERT_GT(QFontMetrics(taller).lineSpacing(), QFontMetrics(login.font()).lineSpacing());
    login.setFont(taller);
    auto* line = find<QLabel>(login, "Label1");
    QStringList seen;
    // Notes the current hint and measures it: heightForWidth gives the height of the wrapped text
    // at the label's width. QRect::bottom() is the last row inside the rectangle, hence the
    // comparison with height() - 1.
    const auto shownWhole = [&] {
        seen << line->text();
        EXPECT_LE(line->heightForWidth(line->width()), line->height()) << line->text().toStdString();
        EXPECT_LE(line->geometry().bottom(), login.height() - 1);
        EXPECT_LE(line->geometry().right(), find<QPushButton>(login, "Command1")->x());
    };
    // Sets the boxes directly and submits with the button, so each call brings up one status line
    // and measures it. The confirmation does not matter for a number that has an account.
    const auto logIn = [&](const QString& number, const QString& password, const QString& again) {
        find<QLineEdit>(login, "Text1")->setText(number);
        find<QLineEdit>(login, "Text2")->setText(password);
        find<QLineEdit>(login, "Text3")->setText(again);
        QTest::mouseClick(find<QPushButton>(login, "Command1"), Qt::LeftButton);
        shownWhole();
    };
    shownWhole();
    enterNumber(NewNumber);
    shownWhole();
    logIn(NewNumber, QStringLiteral("secret"), QStringLiteral("other"));
    logIn(NewNumber, QStringLiteral("12345"), QStringLiteral("12345"));
    logIn(QStringLiteral("150102199001011234"), QStringLiteral("secret"), QStringLiteral("secret"));
    logIn(QStringLiteral("1501021990 101123X"), QStringLiteral("secret"), QStringLiteral("secret"));
    logIn(QStringLiteral("12345"), QStringLiteral("secret"), QString());
    logIn(Known, QString(), QString());
    // The first four failures show 4, 3, 2 and 1 tries left; the fifth shows the fifteen-minute
    // wait.
    for (int i = 0; i < 5; ++i)
        logIn(Known, QStringLiteral("wrong!"), QString());
    // Comes last, since without the view each further lookup fails.
    ASSERT_TRUE(db.execute(QStringLiteral("drop view 考生")));
    logIn(NewNumber, QStringLiteral("secret"), QStringLiteral("secret"));
    EXPECT_TRUE(seen.contains(QStringLiteral("提示:密码错误,还可尝试1次！")));
    EXPECT_TRUE(seen.contains(QStringLiteral("提示:密码错误次数过多,请15分钟后重试！")));
    seen.removeDuplicates();
    // The 13 are the number prompt, the welcome, the mismatch, the short password, the wrong check
    // character, the wrong characters, the missing password, four counts of tries left, the wait
    // and the failed lookup. The call with 12345 repeats the number prompt, so duplicates are
    // removed before counting.
    EXPECT_GE(seen.size(), 13) << seen.join(u'|').toStdString();
}

// The rule of a new account's password stands in its boxes before anything is typed there.
TEST_F(Login, ANewAccountsPasswordShowsItsRuleAsAHint) {
    ASSERT_TRUE(db.addCandidate(Known, {{QStringLiteral("登录密码"), QStringLiteral("x")}}));
    enterNumber(NewNumber);
    EXPECT_EQ(find<QLineEdit>(login, "Text2")->placeholderText(), QStringLiteral("至少6位"));
    EXPECT_EQ(find<QLineEdit>(login, "Text3")->placeholderText(), QStringLiteral("至少6位"));
    // A known number has a password already: no rule to tell.
    find<QLineEdit>(login, "Text1")->setFocus();
    // enterNumber does not clear the box; with the old number selected, the new one replaces it.
    QTest::keyClick(find<QLineEdit>(login, "Text1"), Qt::Key_A, Qt::ControlModifier);
    enterNumber(Known);
    // The hint set for the new number must be taken away again when the number turns out to be
    // known.
    EXPECT_TRUE(find<QLineEdit>(login, "Text2")->placeholderText().isEmpty());
}

// The check character is stored upper-case; typed as x it still finds the one account.
TEST_F(Login, ALowerCaseCheckCharacterMakesNoSecondAccount) {
    // A number whose check character really is X: the sum is 167, and 167 mod 11 = 2, which is
    // written X.
    const QString typed = QStringLiteral("11010519491231002x");
    const QString stored = QStringLiteral("11010519491231002X");
    enterNumber(typed);
    typeText(find<QLineEdit>(login, "Text2"), QStringLiteral("secret"));
    QTest::keyClick(find<QLineEdit>(login, "Text2"), Qt::Key_Return);
    typeText(find<QLineEdit>(login, "Text3"), QStringLiteral("secret"));
    QTest::keyClick(find<QLineEdit>(login, "Text3"), Qt::Key_Return);
    ASSERT_TRUE(login.mainWindow());
    // The main window works with the number as stored, not as typed; its later lookups by SelectID
    // depend on that.
    EXPECT_EQ(login.mainWindow()->SelectID, stored);
    EXPECT_EQ(storedPassword(stored).isEmpty(), false);
    login.mainWindow()->close();

    // A second window on the same database stands for the candidate's next visit.
    app::frmLogin second;
    ASSERT_TRUE(showAndActivate(&second));
    find<QLineEdit>(second, "Text1")->setFocus();
    typeText(find<QLineEdit>(second, "Text1"), typed);
    QTest::keyClick(find<QLineEdit>(second, "Text1"), Qt::Key_Return);
    // The lower-case number must find the upper-case row here. A welcome instead would lead to a
    // second account for the same person.
    EXPECT_EQ(find<QLabel>(second, "Label1")->text(), FoundRow);
    typeText(find<QLineEdit>(second, "Text2"), QStringLiteral("secret"));
    QTest::keyClick(find<QLineEdit>(second, "Text2"), Qt::Key_Return);
    ASSERT_TRUE(second.mainWindow());
    EXPECT_EQ(second.mainWindow()->SelectID, stored);
    EXPECT_EQ(candidates(), 1);
}

// Rows made before these rules (any 15 or 18 characters, a lower-case x) log in as they always did.
TEST_F(Login, AnExistingRowWithAnyNumberLogsInAsBefore) {
    // Eighteen characters ending in a lower-case x, stored just so: turning the input to upper
    // case must not keep this row from being found. Its three-character password is below the
    // minimum for new accounts and still works.
    const QString number = QStringLiteral("ABCDEFGHIJKLMNOPQx");
    ASSERT_TRUE(db.addCandidate(number, {{QStringLiteral("登录密码"), QStringLiteral("abc")}}));
    enterNumber(number);
    EXPECT_EQ(find<QLabel>(login, "Label1")->text(), FoundRow);
    typeText(find<QLineEdit>(login, "Text2"), QStringLiteral("abc"));
    QTest::keyClick(find<QLineEdit>(login, "Text2"), Qt::Key_Return);
    ASSERT_TRUE(login.mainWindow());
    // The row keeps its own spelling; SelectID is not turned to upper case.
    EXPECT_EQ(login.mainWindow()->SelectID, number);
}

TEST_F(Login, ALookupThatFailsNeitherLogsInNorCreatesAnAccount) {
    // Without the view the lookup itself fails. That must be told apart from a lookup that finds
    // no row, which would offer a new account to someone who may already have one.
    ASSERT_TRUE(db.execute(QStringLiteral("drop view 考生")));
    enterNumber(NewNumber);
    EXPECT_TRUE(find<QLabel>(login, "Label1")->text().startsWith(QStringLiteral("提示:")));
    EXPECT_NE(find<QLabel>(login, "Label1")->text(), WelcomeNew);
    EXPECT_TRUE(find<QLineEdit>(login, "Text3")->isHidden());
    const QString failure = find<QLabel>(login, "Label1")->text();

    // A password is given so that an empty one cannot be what stops the login.
    find<QLineEdit>(login, "Text2")->setText(QStringLiteral("pw"));
    QTest::mouseClick(find<QPushButton>(login, "Command1"), Qt::LeftButton);
    // The click runs into the same failure and reports it with the same text.
    EXPECT_EQ(find<QLabel>(login, "Label1")->text(), failure);
    EXPECT_FALSE(login.mainWindow());
    EXPECT_TRUE(login.isVisible());
}

TEST_F(Login, QuittingEndsTheProgram) {
    // The click is queued and runs inside the event loop. The login window is the only one
    // showing, so closing it must end the loop with code 0 within the five seconds.
    EXPECT_TRUE(clienttest::programEndsAfter(
        [&] { QTest::mouseClick(find<QPushButton>(login, "Command4"), Qt::LeftButton); }));
    EXPECT_FALSE(login.isVisible());
}

} // namespace
