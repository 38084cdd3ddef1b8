// Start-up, the load step of the login window: the configuration file, the connection and the exam
// parameters.
#include "app/frmLogin.h"
#include "tests/app/ClientTestSupport.h"

#include <QDir>

namespace {

using clienttest::visibleWindows;
using clienttest::writeConfigLines;
using testsupport::RegistrationFixture;

// One way for Model/Config.ini to be wrong; 0 lines still writes a file, while -1 removes it.
struct BrokenConfig {
    const char* name;
    int lines; // -1: no file at all
};

class StartupConfigFile : public ::testing::TestWithParam<BrokenConfig> {};

TEST_P(StartupConfigFile, EndsWithTheMessageAndNoWindow) {
    RegistrationFixture db(RegistrationFixture::Data::Demo);
    testsupport::MessageRecorder boxes;
    const BrokenConfig c = GetParam();
    if (c.lines < 0) {
        // The removal must succeed: it proves that the fixture had written a file, so the case
        // really tests its absence.
        ASSERT_TRUE(QFile::remove(db.home().file(QStringLiteral("Model/Config.ini"))));
    } else {
        // The first four values are the ones that connect in the four-line test below, so 3 and 5
        // lines fail for their number and not for their content.
        QStringList values{RegistrationFixture::dataSource(), QStringLiteral("demo"), QString(),
                           QStringLiteral("exam"), QStringLiteral("extra")};
        writeConfigLines(db.home(), values.mid(0, c.lines));
    }

    app::frmLogin login;
    EXPECT_FALSE(login.Load());
    // Stops here when no message was recorded, since the checks below read the last one.
    ASSERT_EQ(boxes.count(), 1);
    // The notice itself, then the file looked for and the command that writes it.
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("未找到配置文件！\n"
                             "查找的文件：%1/Model/Config.ini（须为四行）\n"
                             "写入它的命令：qinglan-admin --home %1 config --server 服务器 "
                             "--login 登录名 --database 数据库")
                  .arg(db.home().path()));
    EXPECT_EQ(boxes.last().icon, toolkit::MsgIcon::Information);
    EXPECT_EQ(boxes.last().buttons, toolkit::MsgButtons::Ok);
    EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
    EXPECT_TRUE(visibleWindows().isEmpty());
}

// The names become part of the test names, so googletest needs them unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Broken, StartupConfigFile,
                         ::testing::Values(BrokenConfig{"Missing", -1}, BrokenConfig{"Empty", 0},
                                           BrokenConfig{"ThreeLines", 3}, BrokenConfig{"FiveLines", 5}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Startup, AFailingConnectionEndsWithTheMessageAndNoWindow) {
    RegistrationFixture db(RegistrationFixture::Data::Demo);
    testsupport::MessageRecorder boxes;
    // A SQL Server address where nothing listens (a closed port on loopback).
    db.writeConfig(QStringLiteral("127.0.0.1,1"), QStringLiteral("sa"), QStringLiteral("pw"),
                   QStringLiteral("Qinglan"));

    app::frmLogin login;
    ::testing::internal::CaptureStderr();
    // The capture covers just this call. An ASSERT here would return with the capture still
    // running, and googletest allows one capture of standard error at a time.
    EXPECT_FALSE(login.Load());
    // The candidate sees the plain notice; the driver's cause goes to standard error.
    const QString cause = QString::fromLocal8Bit(::testing::internal::GetCapturedStderr());
    EXPECT_TRUE(cause.contains(QStringLiteral("qinglan: 数据库连接失败：")) &&
                cause.contains(QStringLiteral("[FreeTDS]")))
        << cause.toStdString();
    // PWD= introduces the password in an ODBC connection string, so its absence shows that this
    // part of the string was not printed with the cause.
    EXPECT_FALSE(cause.contains(QStringLiteral("PWD=")));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, QStringLiteral("数据库连接失败！"));
    EXPECT_EQ(boxes.last().icon, toolkit::MsgIcon::Information);
    EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
    EXPECT_TRUE(visibleWindows().isEmpty());
    // A successful start leaves this folder behind, as the four-line test checks; a failed
    // connection must not.
    EXPECT_FALSE(QDir(db.home().file(QStringLiteral("Model/Temp"))).exists());
}

// A mistyped or deleted embedded database is a failed connection: nothing is created in its place.
TEST(Startup, AMissingEmbeddedDatabaseEndsWithTheMessageAndCreatesNothing) {
    // The first path names a file directly in Model, the second one in a subfolder. SQLite by
    // default creates a missing file when it opens one, which is what the comparison of the
    // folder's entries would reveal.
    for (const char* source : {"sqlite:Model/exam2.db", "sqlite:Model/data/exam.db"}) {
        RegistrationFixture db(RegistrationFixture::Data::Demo);
        testsupport::MessageRecorder boxes;
        db.writeConfig(QString::fromUtf8(source), QStringLiteral("demo"), QString(), QStringLiteral("exam"));
        // Listed after writeConfig, so that writing the configuration cannot count as a change.
        // QDir sorts by name by default, so the two lists can be compared directly.
        const QStringList before =
            QDir(db.home().file(QStringLiteral("Model"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries);

        app::frmLogin login;
        EXPECT_FALSE(login.Load()) << source;
        ASSERT_EQ(boxes.count(), 1) << source;
        EXPECT_EQ(boxes.last().text, QStringLiteral("数据库连接失败！"));
        EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
        EXPECT_TRUE(visibleWindows().isEmpty());
        EXPECT_EQ(
            QDir(db.home().file(QStringLiteral("Model"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            before)
            << source;
    }
}

TEST(Startup, FourLinesWithoutFinalLineEndConnectAndReadTheParameters) {
    RegistrationFixture db(RegistrationFixture::Data::Demo);
    testsupport::MessageRecorder boxes;
    // The blank third value still counts as a line, which makes four; the false leaves the last
    // one without a line end.
    writeConfigLines(
        db.home(),
        {RegistrationFixture::dataSource(), QStringLiteral("demo"), QString(), QStringLiteral("exam")},
        false);

    app::frmLogin login;
    ASSERT_TRUE(login.Load());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(QDir(db.home().file(QStringLiteral("Model/Temp"))).exists());
    EXPECT_EQ(app::Runtime::ExamDate, QStringLiteral("2027年3月20日"));
    EXPECT_EQ(app::Runtime::ExamTime, QStringLiteral("上午9:00-11:30"));
    EXPECT_EQ(app::Runtime::ExamPhase, QStringLiteral("报名"));
    // The connection is reached through Runtime and not through the login window, so it is closed
    // here, before the fixture is destroyed and the next test starts.
    app::Runtime::db().CloseDataBase();
}

// One state of the exam phase in the parameter table and the phase that start-up must derive from
// it.
struct PhaseCase {
    const char* name;
    const char* setup; // statement run on the database before start-up, or nullptr
    const char16_t* phase;
};

class StartupPhase : public ::testing::TestWithParam<PhaseCase> {};

TEST_P(StartupPhase, FollowsTheParameterTable) {
    RegistrationFixture db(RegistrationFixture::Data::Demo);
    testsupport::MessageRecorder boxes;
    // The statement has to run before Startup::run(), which reads the phase.
    if (GetParam().setup)
        db.execute(QString::fromUtf8(GetParam().setup));
    // Start-up is run directly, without a login window. Ready is expected in each case, even with
    // the table dropped: a missing parameter does not stop the program.
    ASSERT_EQ(app::Startup::run(), app::Startup::Outcome::Ready);
    EXPECT_EQ(app::Runtime::ExamPhase, QString::fromUtf16(GetParam().phase));
    EXPECT_EQ(boxes.count(), 0);
    app::Runtime::db().CloseDataBase();
}

// An empty value, NULL and a missing row all fall back to 报名. A dropped table differs: the phase
// stays empty, and still no message appears.
INSTANTIATE_TEST_SUITE_P(
    Values, StartupPhase,
    ::testing::Values(
        PhaseCase{"Printing", "update 参数 set 值='打印准考证' where 名称='考试状态'", u"打印准考证"},
        PhaseCase{"EmptyIsRegistration", "update 参数 set 值='' where 名称='考试状态'", u"报名"},
        PhaseCase{"NullIsRegistration", "update 参数 set 值=NULL where 名称='考试状态'", u"报名"},
        PhaseCase{"MissingRowIsRegistration", "delete from 参数 where 名称='考试状态'", u"报名"},
        PhaseCase{"UnreadableTableLeavesItEmpty", "drop table 参数", u""}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
