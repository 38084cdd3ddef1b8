// Guessing passwords through the login window: five wrong passwords for one number within the window
// close it to that number for the rest of the fifteen minutes, the right one included; the count
// lives in 登录尝试 and survives a restart. The clock is set through its seam; nothing sleeps.
#include "app/frmLogin.h"
#include "app/frmMain.h"
#include "platform/Clock.h"
#include "support/PasswordHash.h"
#include "tests/app/ClientTestSupport.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <memory>

namespace {

const QString Known = QStringLiteral("15010219850505432X");
const QString Right = QStringLiteral("right-pass");

// A wrong password tells how many more may be typed before the number is refused.
QString triesLeft(int tries) {
    return QStringLiteral("提示:密码错误,还可尝试%1次！").arg(tries);
}

QString wait(int minutes) {
    return QStringLiteral("提示:密码错误次数过多,请%1分钟后重试！").arg(minutes);
}

class LoginThrottleTest : public clienttest::ClientTest {
protected:
    void SetUp() override {
        ClientTest::SetUp();
        platform::setClock([this] { return now; });
        ASSERT_TRUE(
            db.addCandidate(Known, {{QStringLiteral("登录密码"), support::PasswordHash::make(Right)}}));
        openLogin();
    }
    void TearDown() override {
        platform::setClock({});
        login.reset();
        ClientTest::TearDown();
    }

    void openLogin() {
        login = std::make_unique<app::frmLogin>();
        ASSERT_TRUE(clienttest::showAndActivate(login.get()));
    }
    // A restart of the program: a new connection and a new login window.
    void restart() {
        login.reset();
        app::Runtime::db().CloseDataBase();
        ASSERT_EQ(app::Startup::run(), app::Startup::Outcome::Ready);
        openLogin();
    }

    // One login attempt for Known; the status line after it.
    QString attempt(const QString& password) {
        find<QLineEdit>(*login, "Text1")->setText(Known);
        find<QLineEdit>(*login, "Text2")->setText(password);
        QTest::mouseClick(find<QPushButton>(*login, "Command1"), Qt::LeftButton);
        return find<QLabel>(*login, "Label1")->text();
    }
    void advance(int seconds) { now = now.addSecs(seconds); }

    QDateTime now{QDate(2027, 3, 1), QTime(9, 0), Qt::UTC};
    std::unique_ptr<app::frmLogin> login;
};

TEST_F(LoginThrottleTest, FiveWrongPasswordsCloseTheNumberUntilFifteenMinutesHavePassed) {
    for (int i = 1; i < 5; ++i) {
        EXPECT_EQ(attempt(QStringLiteral("wrong%1").arg(i)), triesLeft(5 - i)) << i;
        advance(60);
    }
    EXPECT_EQ(attempt(QStringLiteral("wrong5")), wait(15));

    // The right password is refused too, and asking does not lengthen the wait.
    advance(14 * 60 + 1);
    EXPECT_EQ(attempt(Right), wait(1));
    EXPECT_FALSE(login->mainWindow());
    advance(59);
    attempt(Right);
    ASSERT_TRUE(login->mainWindow());
    EXPECT_EQ(db.value(QStringLiteral("select 失败次数 from 登录尝试 where 身份证号码=?"), {Known}),
              QVariant(0LL));
}

TEST_F(LoginThrottleTest, OnlyFailuresCloseTogetherCountAndARightPasswordStartsAgain) {
    for (int i = 0; i < 4; ++i)
        attempt(QStringLiteral("wrong"));
    advance(16 * 60); // the next failure comes too late to join these four
    EXPECT_EQ(attempt(QStringLiteral("wrong")), triesLeft(4));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(attempt(QStringLiteral("wrong")), triesLeft(3 - i));

    attempt(Right);
    ASSERT_TRUE(login->mainWindow());
    openLogin();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(attempt(QStringLiteral("wrong")), triesLeft(4 - i)) << i; // counted from 0 again
}

TEST_F(LoginThrottleTest, TheCountSurvivesARestart) {
    for (int i = 0; i < 5; ++i)
        attempt(QStringLiteral("wrong"));
    advance(5 * 60);
    restart();
    EXPECT_EQ(attempt(Right), wait(10));
    EXPECT_FALSE(login->mainWindow());
}

// A row written with the client's database login, five failures "in the year 2100": the time counts as
// now, so the number waits fifteen minutes from the first look at it, and not one minute longer.
TEST_F(LoginThrottleTest, AStoredTimeInTheFutureClosesTheNumberForFifteenMinutesAtMost) {
    ASSERT_TRUE(db.execute(QStringLiteral("insert into 登录尝试 values (?, 5, 4102444800)"), {Known}));
    EXPECT_EQ(attempt(Right), wait(15));
    EXPECT_FALSE(login->mainWindow());
    advance(10 * 60);
    restart(); // the time now counted is in the table
    EXPECT_EQ(attempt(Right), wait(5));
    advance(5 * 60 - 1);
    EXPECT_EQ(attempt(Right), wait(1));
    EXPECT_FALSE(login->mainWindow());
    advance(1);
    attempt(Right);
    ASSERT_TRUE(login->mainWindow());
}

} // namespace
