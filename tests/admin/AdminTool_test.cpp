// qinglan-admin end to end: the built tool run as a process on a real SQLite file.
#include "platform/Settings.h"
#include "support/TextCipher.h"
#include "tests/admin/AdminProcess.h"
#include "tests/common/RegistrationFixture.h"

#include <QFile>
#include <QImage>

using testsupport::RegistrationFixture;

namespace {

const QString kServer = RegistrationFixture::dataSource();
// A server the configuration is only written for, never reached: unlike the embedded engine, it takes
// a password.
const QString kSqlServer = QStringLiteral("db1\\SQLEXPRESS,1433");

QStringList configWords(const QString& server) {
    return {QStringLiteral("config"),  QStringLiteral("--server"), server,
            QStringLiteral("--login"), QStringLiteral("sa"),       QStringLiteral("--database"),
            QStringLiteral("exam")};
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The database password that configure() writes for a server: long and odd enough that no path or message
// holds it by chance, so that a message is shown to hold no password.
const QString kPassword = QStringLiteral("Kennwort-7Qz3");

} // namespace

class AdminTool : public ::testing::Test {
protected:
    explicit AdminTool(RegistrationFixture::Data data = RegistrationFixture::Data::Demo) : fixture(data) {}

    AdminRun admin(const QStringList& words, const QByteArray& input = {}) {
        return runAdmin(fixture.home().path(), words, input);
    }
    // Points the configuration at `server`; fails the test when that does not work.
    void configure(const QString& server = kServer) {
        const AdminRun run = admin(configWords(server), kPassword.toUtf8() + '\n');
        ASSERT_EQ(run.exitCode, 0) << run;
    }
    QString configFile() { return fixture.home().file(QStringLiteral("Model/Config.ini")); }

    RegistrationFixture fixture;
};

class AdminToolOnEmptyDatabase : public AdminTool {
protected:
    AdminToolOnEmptyDatabase() : AdminTool(RegistrationFixture::Data::NoTables) {}
};

TEST_F(AdminTool, ConfigThenShowConfigRoundTripsWithoutShowingThePassword) {
    const QByteArray password = "S3cret'pass word";
    const AdminRun written = admin(configWords(kSqlServer), password + "\n");
    ASSERT_EQ(written.exitCode, 0) << written;

    // Four enciphered lines that the client's cipher and key turn back into the values.
    const QByteArray content = readFile(configFile());
    EXPECT_FALSE(content.contains(password));
    EXPECT_FALSE(content.contains("sqlite"));
    const QList<QByteArray> lines = content.split('\n');
    ASSERT_EQ(lines.size(), 5) << content.toStdString(); // four lines, each ended by CR LF
    const QStringList expected{kSqlServer, QStringLiteral("sa"), QString::fromLatin1(password),
                               QStringLiteral("exam")};
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(lines[i].endsWith('\r'));
        const auto plain = support::TextCipher().UnEncrypt(QString::fromLatin1(lines[i].chopped(1)),
                                                           platform::Settings::configKey());
        ASSERT_TRUE(plain.has_value());
        EXPECT_EQ(*plain, expected[i]) << i;
    }

    const AdminRun shown = admin({QStringLiteral("show-config")});
    ASSERT_EQ(shown.exitCode, 0) << shown;
    EXPECT_TRUE(shown.out.contains(QStringLiteral("服务器：") + kSqlServer)) << shown;
    EXPECT_TRUE(shown.out.contains(QStringLiteral("登录名：sa")));
    EXPECT_TRUE(shown.out.contains(QStringLiteral("数据库：exam")));
    EXPECT_TRUE(shown.out.contains(QStringLiteral("密码：已设置")));
    EXPECT_FALSE((shown.out + shown.err + written.out + written.err).contains(QString::fromLatin1(password)));

    // No password at all, and a password the cipher cannot carry (the old file then stays).
    ASSERT_EQ(admin(configWords(kSqlServer), "").exitCode, 0);
    EXPECT_TRUE(admin({QStringLiteral("show-config")}).out.contains(QStringLiteral("密码：未设置")));
    const QByteArray before = readFile(configFile());
    const AdminRun refused = admin(configWords(kSqlServer), QStringLiteral("密码\n").toUtf8());
    EXPECT_EQ(refused.exitCode, 1) << refused;
    EXPECT_TRUE(refused.err.contains(QStringLiteral("ASCII"))) << refused;
    EXPECT_EQ(readFile(configFile()), before);
}

// The connection string would cut a value at a ";" and drop its surrounding spaces; such values
// are written quoted, the way it reads them.
TEST_F(AdminToolOnEmptyDatabase, ValuesWithSemicolonsAndSpacesReachTheConnectionUnchanged) {
    const QString server = QStringLiteral("sqlite:Model/a;b.db");
    const AdminRun written =
        admin({QStringLiteral("config"), QStringLiteral("--server"), server, QStringLiteral("--login"),
               QStringLiteral(" sa "), QStringLiteral("--database"), QStringLiteral("\"exam\"")},
              " p;w \n");
    ASSERT_EQ(written.exitCode, 0) << written;
    const AdminRun shown = admin({QStringLiteral("show-config")});
    EXPECT_TRUE(shown.out.contains(QStringLiteral("服务器：sqlite:Model/a;b.db\n"))) << shown;
    EXPECT_TRUE(shown.out.contains(QStringLiteral("登录名： sa \n"))) << shown;
    EXPECT_TRUE(shown.out.contains(QStringLiteral("数据库：\"exam\"\n"))) << shown;
    EXPECT_TRUE(shown.out.contains(QStringLiteral("密码：未设置"))) << shown; // the embedded engine has none

    // Only init-db creates the database file; any other command fails on a missing one.
    const AdminRun listed = admin({QStringLiteral("list")});
    EXPECT_EQ(listed.exitCode, 1) << listed;
    EXPECT_FALSE(QFile::exists(fixture.home().file(QStringLiteral("Model/a;b.db"))));
    const AdminRun created = admin({QStringLiteral("init-db")});
    ASSERT_EQ(created.exitCode, 0) << created;
    EXPECT_TRUE(QFile::exists(fixture.home().file(QStringLiteral("Model/a;b.db"))));
    EXPECT_FALSE(QFile::exists(fixture.home().file(QStringLiteral("Model/a"))));
}

TEST_F(AdminToolOnEmptyDatabase, InitDbWithDemoTwiceChangesNothingTheSecondTime) {
    configure();
    const AdminRun first = admin({QStringLiteral("init-db"), QStringLiteral("--demo")});
    ASSERT_EQ(first.exitCode, 0) << first;
    const QList<qlonglong> afterFirst = fixture.rowCounts();
    EXPECT_EQ(afterFirst[0], 0);
    EXPECT_EQ(afterFirst[1], 4); // 考试日期, 考试时间, 考试状态, 照片要求
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 值 FROM 参数 WHERE 名称 = '考试状态'")),
              QStringLiteral("报名"));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT count(DISTINCT 字段) FROM 词典")), QVariant(10LL));

    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("A")));
    const AdminRun second = admin({QStringLiteral("init-db"), QStringLiteral("--demo")});
    ASSERT_EQ(second.exitCode, 0) << second;
    QList<qlonglong> expected = afterFirst;
    expected[0] = 1;
    EXPECT_EQ(fixture.rowCounts(), expected);
}

TEST_F(AdminTool, ReviewAssignAndList) {
    // The fixture's own Config.ini serves the tool as it serves the client.
    ASSERT_TRUE(
        fixture.addCandidate(QStringLiteral("A"), {{QStringLiteral("姓名"), QStringLiteral("张三")}}));
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("B"), {{QStringLiteral("姓名"), QStringLiteral("李四")},
                                                           {QStringLiteral("理由"), QStringLiteral("旧")}}));
    ASSERT_TRUE(
        fixture.addCandidate(QStringLiteral("C"), {{QStringLiteral("姓名"), QStringLiteral("王五")}}));

    for (const QStringList& words :
         {QStringList{QStringLiteral("review"), QStringLiteral("A"), QStringLiteral("--pass")},
          QStringList{QStringLiteral("review"), QStringLiteral("B"), QStringLiteral("--fail"),
                      QStringLiteral("照片不清晰")},
          QStringList{QStringLiteral("assign"), QStringLiteral("A"), QStringLiteral("2"),
                      QStringLiteral("15")},
          QStringList{QStringLiteral("set-param"), QStringLiteral("考试状态"), QStringLiteral("打印准考证")},
          QStringList{QStringLiteral("set-param"), QStringLiteral("新参数"), QStringLiteral("x")}}) {
        const AdminRun run = admin(words);
        EXPECT_EQ(run.exitCode, 0) << words.join(u' ').toStdString() << "\n" << run;
    }
    const auto column = [&](const char* name, const char* id) {
        return fixture.value(
            QStringLiteral("SELECT %1 FROM 考生 WHERE 身份证号码 = ?").arg(QString::fromUtf8(name)),
            {QString::fromUtf8(id)});
    };
    EXPECT_EQ(column("审核", "A"), QVariant(1LL));
    EXPECT_EQ(column("通过", "A"), QVariant(1LL));
    EXPECT_EQ(column("考场编号", "A"), QVariant(2LL));
    EXPECT_EQ(column("座位号", "A"), QVariant(15LL));
    EXPECT_EQ(column("审核", "B"), QVariant(1LL));
    EXPECT_EQ(column("通过", "B"), QVariant(0LL));
    EXPECT_EQ(column("理由", "B"), QStringLiteral("照片不清晰"));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 值 FROM 参数 WHERE 名称 = '考试状态'")),
              QStringLiteral("打印准考证"));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 值 FROM 参数 WHERE 名称 = '新参数'")),
              QStringLiteral("x"));

    // A ticket printed by the client is stored as the text True.
    ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 打印 = 'True' WHERE 身份证号码 = 'A'")));
    // The candidates without a decision first, then those with the newest decisions last.
    const AdminRun listed = admin({QStringLiteral("list")});
    ASSERT_EQ(listed.exitCode, 0) << listed;
    EXPECT_EQ(listed.out.split(u'\n', Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("身份证号码\t姓名\t状态\t考场编号\t座位号\t理由\t提交时间"),
                           QStringLiteral("C\t王五\t待审核\t\t\t\t"),
                           QStringLiteral("B\t李四\t未通过\t\t\t照片不清晰\t"),
                           QStringLiteral("A\t张三\t已打印\t2\t15\t\t")}));
}

TEST_F(AdminTool, FailuresGiveTheirExitStatusAndAClearMessage) {
    struct Case {
        QStringList words;
        int exitCode;
        QString message;
    };
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("A"), {{QStringLiteral("姓名"), QStringLiteral("张三")},
                                                           {QStringLiteral("审核"), true},
                                                           {QStringLiteral("通过"), true}}));
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("U")));
    ASSERT_TRUE(QFile::remove(configFile()));
    const AdminRun unconfigured = admin({QStringLiteral("list")});
    EXPECT_EQ(unconfigured.exitCode, 1) << unconfigured;
    EXPECT_TRUE(unconfigured.err.contains(QStringLiteral("未找到配置文件"))) << unconfigured;
    configure();

    const QList<Case> cases = {
        {{QStringLiteral("review"), QStringLiteral("X"), QStringLiteral("--pass")},
         1,
         QStringLiteral("没有身份证号码为 X 的考生")},
        {{QStringLiteral("assign"), QStringLiteral("X"), QStringLiteral("1"), QStringLiteral("1")},
         1,
         QStringLiteral("没有身份证号码为 X 的考生")},
        {{QStringLiteral("assign"), QStringLiteral("A"), QStringLiteral("99"), QStringLiteral("1")},
         1,
         QStringLiteral("没有编号为 99 的考场")},
        {{QStringLiteral("review"), QStringLiteral("U"), QStringLiteral("--pass")},
         1,
         QStringLiteral("尚未提交")},
        {{QStringLiteral("review"), QStringLiteral("A"), QStringLiteral("--fail"), QString()},
         1,
         QStringLiteral("必须写明理由")},
        {{QStringLiteral("list"), QStringLiteral("--state"), QStringLiteral("已审核")},
         1,
         QStringLiteral("未知的状态：已审核")},
        {{QStringLiteral("set-param"), QStringLiteral("考试状态"), QStringLiteral("打印")},
         1,
         QStringLiteral("请加 --force")},
        {{QStringLiteral("list"), QStringLiteral("--sort")}, 2, QStringLiteral("未知的选项：--sort")},
        {{QStringLiteral("show"), QStringLiteral("X")}, 1, QStringLiteral("没有身份证号码为 X 的考生")},
        {{QStringLiteral("show"), QStringLiteral("A"), QStringLiteral("--photo"), QStringLiteral("a.jpg")},
         1,
         QStringLiteral("没有照片")},
        {{QStringLiteral("reset-password"), QStringLiteral("X")},
         1,
         QStringLiteral("没有身份证号码为 X 的考生")},
        {{QStringLiteral("room"), QStringLiteral("set"), QStringLiteral("99"), QStringLiteral("地点"),
          QStringLiteral("x")},
         1,
         QStringLiteral("没有编号为 99 的考场")},
        {{QStringLiteral("room"), QStringLiteral("set"), QStringLiteral("1"), QStringLiteral("面积"),
          QStringLiteral("x")},
         1,
         QStringLiteral("没有“面积”这一列")},
        {{QStringLiteral("room"), QStringLiteral("add"), QStringLiteral("5"), QStringLiteral("5"),
          QStringLiteral("三十"), QStringLiteral("x")},
         1,
         QStringLiteral("座位数必须是整数")},
        {{QStringLiteral("export"), QStringLiteral("no such folder/x.csv")}, 1, QStringLiteral("无法写入")},
        {{QStringLiteral("room"), QStringLiteral("move")}, 2, QStringLiteral("用法")},
        {{QStringLiteral("tickets"), QStringLiteral("--room"), QStringLiteral("9"), QStringLiteral("--pdf"),
          QStringLiteral("t.pdf")},
         1,
         QStringLiteral("没有编号为 9 的考场")},
        {{QStringLiteral("tickets"), QStringLiteral("--room"), QStringLiteral("一"), QStringLiteral("--pdf"),
          QStringLiteral("t.pdf")},
         1,
         QStringLiteral("考场编号必须是整数")},
        {{QStringLiteral("tickets"), QStringLiteral("--room"), QStringLiteral("1")},
         2,
         QStringLiteral("缺少 --pdf")},
        {{QStringLiteral("frobnicate")}, 2, QStringLiteral("未知的命令：frobnicate")},
        {{}, 2, QStringLiteral("用法")},
        {{QStringLiteral("review"), QStringLiteral("A")}, 2, QStringLiteral("用法")},
        {{QStringLiteral("review"), QStringLiteral("A"), QStringLiteral("--maybe")},
         2,
         QStringLiteral("用法")},
        {{QStringLiteral("assign"), QStringLiteral("A"), QStringLiteral("一"), QStringLiteral("1")},
         1,
         QStringLiteral("考场编号必须是整数")},
        {{QStringLiteral("assign"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("3a")},
         1,
         QStringLiteral("座位号必须是整数")},
        {{QStringLiteral("init-db"), QStringLiteral("--demoo")}, 2, QStringLiteral("用法")},
        {{QStringLiteral("config"), QStringLiteral("--server"), kServer, QStringLiteral("--password"),
          QStringLiteral("x")},
         2,
         QStringLiteral("用法")},
        {{QStringLiteral("set-param"), QStringLiteral("考试状态")}, 2, QStringLiteral("用法")},
    };
    for (const Case& c : cases) {
        const AdminRun run = admin(c.words);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.words.join(u' ').toStdString() << "\n" << run;
        EXPECT_TRUE(run.err.contains(c.message)) << run;
        if (c.exitCode == 1) {
            EXPECT_EQ(run.err.trimmed().count(u'\n'), 0) << run;
        }
    }
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 考场编号 FROM 考生 WHERE 身份证号码 = 'A'")), QVariant());
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 审核 FROM 考生 WHERE 身份证号码 = 'U'")), QVariant(0LL));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 值 FROM 参数 WHERE 名称 = '考试状态'")),
              QStringLiteral("报名"));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT count(*) FROM 操作记录")), QVariant(0LL));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT count(*) FROM 考场")), QVariant(3LL));
}

TEST_F(AdminTool, ShowRoomsExportAndPasswordReset) {
    QByteArray photo = readFile(QStringLiteral(QINGLAN_SOURCE_DIR "/docs/ticket.png"));
    ASSERT_FALSE(photo.isEmpty());
    ASSERT_TRUE(
        fixture.addCandidate(QStringLiteral("A"), {{QStringLiteral("姓名"), QStringLiteral("张三")},
                                                   {QStringLiteral("奖惩情况"), QStringLiteral("=1+1")},
                                                   {QStringLiteral("照片"), photo}}));
    const QString photoFile = fixture.home().file(QStringLiteral("a.png"));
    const AdminRun shown =
        admin({QStringLiteral("show"), QStringLiteral("A"), QStringLiteral("--photo"), photoFile});
    ASSERT_EQ(shown.exitCode, 0) << shown;
    EXPECT_TRUE(shown.out.startsWith(QStringLiteral("—— 第 1 页 ——\n姓名：张三\n性别：\n"))) << shown;
    EXPECT_TRUE(shown.out.contains(QStringLiteral("\n奖惩情况：=1+1\n"))) << shown;
    EXPECT_TRUE(shown.out.contains(QStringLiteral("\n状态：待审核\n"))) << shown;
    EXPECT_TRUE(shown.out.endsWith(QStringLiteral("已把照片写入 %1。\n").arg(photoFile))) << shown;
    EXPECT_EQ(shown.out.count(u'\n'), 5 + 65 + 1 + 13 + 1) << shown;
    EXPECT_EQ(QImage::fromData(readFile(photoFile)), QImage::fromData(photo));

    const AdminRun added = admin({QStringLiteral("room"), QStringLiteral("add"), QStringLiteral("4"),
                                  QStringLiteral("9"), QStringLiteral("25"), QStringLiteral("新楼 301")});
    ASSERT_EQ(added.exitCode, 0) << added;
    ASSERT_EQ(admin({QStringLiteral("room"), QStringLiteral("set"), QStringLiteral("4"),
                     QStringLiteral("座位数"), QStringLiteral("26")})
                  .exitCode,
              0);
    const AdminRun rooms = admin({QStringLiteral("room"), QStringLiteral("list")});
    ASSERT_EQ(rooms.exitCode, 0) << rooms;
    EXPECT_TRUE(rooms.out.endsWith(QStringLiteral("\n4\t9\t26\t0\t新楼 301\n"))) << rooms;

    const QString csv = fixture.home().file(QStringLiteral("考生.csv"));
    const QString photos = fixture.home().file(QStringLiteral("照片"));
    const AdminRun exported = admin({QStringLiteral("export"), csv, QStringLiteral("--photos"), photos});
    ASSERT_EQ(exported.exitCode, 0) << exported;
    EXPECT_TRUE(exported.out.contains(QStringLiteral("已导出 1 名考生"))) << exported;
    EXPECT_TRUE(exported.out.contains(QStringLiteral("已导出 1 张照片"))) << exported;
    EXPECT_TRUE(readFile(csv).contains("\"'=1+1\""));
    EXPECT_TRUE(readFile(photos + QStringLiteral("/A.bmp")).startsWith("BM"));

    const AdminRun reset = admin({QStringLiteral("reset-password"), QStringLiteral("A")});
    ASSERT_EQ(reset.exitCode, 0) << reset;
    const QString password = reset.out.trimmed().section(u'：', 1);
    EXPECT_EQ(password.size(), 10) << reset;
    const QString stored =
        fixture.value(QStringLiteral("SELECT 登录密码 FROM 考生 WHERE 身份证号码 = 'A'")).toString();
    EXPECT_TRUE(stored.startsWith(QStringLiteral("$argon2id$"))) << stored.toStdString();
    EXPECT_FALSE(admin({QStringLiteral("log")}).out.contains(password));
}

TEST_F(AdminTool, OfficeLoginStatesAutomaticSeatingForcedPhaseAndLog) {
    // The office's own configuration is used when it exists.
    const AdminRun office = admin(configWords(kServer) << QStringLiteral("--office"), "officepw\n");
    ASSERT_EQ(office.exitCode, 0) << office;
    const QString officeIni = fixture.home().file(QStringLiteral("Model/Office.ini"));
    EXPECT_TRUE(QFile::exists(officeIni));
    // The office's login goes beyond the client's: only the file's owner may read it, also after
    // it replaces a file that others could read.
    const auto othersMayRead = [&] {
        return (QFile::permissions(officeIni) &
                (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther)) != 0;
    };
    EXPECT_FALSE(othersMayRead());
    ASSERT_TRUE(QFile::setPermissions(officeIni, QFile::permissions(officeIni) | QFileDevice::ReadOther));
    ASSERT_EQ(admin(configWords(kServer) << QStringLiteral("--office"), "officepw\n").exitCode, 0);
    EXPECT_FALSE(othersMayRead());
    EXPECT_TRUE(admin({QStringLiteral("show-config"), QStringLiteral("--office")})
                    .out.contains(QStringLiteral("登录名：sa")));
    EXPECT_TRUE(admin({QStringLiteral("show-config")}).out.contains(QStringLiteral("登录名：demo")));

    for (const char* id : {"P1", "P2", "F"})
        ASSERT_TRUE(
            fixture.addCandidate(QString::fromUtf8(id), {{QStringLiteral("姓名"), QStringLiteral("某")}}));
    for (const char* id : {"P1", "P2"})
        ASSERT_EQ(admin({QStringLiteral("review"), QString::fromUtf8(id), QStringLiteral("--pass")}).exitCode,
                  0);
    const AdminRun seated = admin({QStringLiteral("assign"), QStringLiteral("--auto")});
    ASSERT_EQ(seated.exitCode, 0) << seated;
    EXPECT_EQ(seated.out, QStringLiteral("已安排 2 名考生。\n")) << seated;
    EXPECT_EQ(admin({QStringLiteral("assign"), QStringLiteral("--auto")}).out,
              QStringLiteral("已安排 0 名考生。\n"));

    const QString pdf = fixture.home().file(QStringLiteral("room1.pdf"));
    const AdminRun tickets = admin({QStringLiteral("tickets"), QStringLiteral("--room"), QStringLiteral("1"),
                                    QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(tickets.exitCode, 0) << tickets;
    EXPECT_TRUE(tickets.out.contains(QStringLiteral("考场 1 的 2 张准考证"))) << tickets;
    EXPECT_TRUE(tickets.err.isEmpty()) << tickets;
    EXPECT_TRUE(readFile(pdf).startsWith("%PDF"));

    const AdminRun waiting =
        admin({QStringLiteral("list"), QStringLiteral("--state"), QStringLiteral("待审核")});
    ASSERT_EQ(waiting.exitCode, 0) << waiting;
    EXPECT_EQ(waiting.out.split(u'\n', Qt::SkipEmptyParts).mid(1),
              QStringList{QStringLiteral("F\t某\t待审核\t\t\t\t")});
    const AdminRun found = admin({QStringLiteral("list"), QStringLiteral("--search"), QStringLiteral("p2")});
    EXPECT_EQ(found.out.split(u'\n', Qt::SkipEmptyParts).mid(1),
              QStringList{QStringLiteral("P2\t某\t已安排\t1\t2\t\t")});

    const AdminRun forced = admin({QStringLiteral("set-param"), QStringLiteral("考试状态"),
                                   QStringLiteral("暂停"), QStringLiteral("--force")});
    ASSERT_EQ(forced.exitCode, 0) << forced;
    EXPECT_TRUE(forced.err.contains(QStringLiteral("关闭提交报名表和打印准考证"))) << forced;

    const AdminRun logged = admin({QStringLiteral("log")});
    ASSERT_EQ(logged.exitCode, 0) << logged;
    const QStringList lines = logged.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 1 + 2 + 2 + 1) << logged;
    EXPECT_TRUE(lines[1].contains(QStringLiteral("\tsa\t"))) << logged; // the office's login
    EXPECT_TRUE(lines[3].endsWith(QStringLiteral("\t安排座位\tP1\t\t考场1 座位1"))) << logged;
    EXPECT_TRUE(lines[5].endsWith(QStringLiteral("\t设置参数\t\t考试状态=报名\t考试状态=暂停"))) << logged;
    EXPECT_EQ(admin({QStringLiteral("log"), QStringLiteral("P2")}).out.count(u'\n'), 3);
}

// assign --auto --shuffle SEED: the same seed gives the same seats, the audit records it, and a seed that
// is no whole number of 0 or more is refused before anything is written.
TEST_F(AdminTool, AShuffledSeatingIsReproducibleWithItsSeedAndRecorded) {
    for (int n = 1; n <= 8; ++n)
        ASSERT_TRUE(fixture.addCandidate(QStringLiteral("S%1").arg(n),
                                         {{QStringLiteral("姓名"), QStringLiteral("某")},
                                          {QStringLiteral("审核"), true},
                                          {QStringLiteral("通过"), true}}));
    const auto seatsWith = [&](const QString& seed) {
        const AdminRun seated =
            admin({QStringLiteral("assign"), QStringLiteral("--auto"), QStringLiteral("--shuffle"), seed});
        EXPECT_EQ(seated.exitCode, 0) << seated;
        EXPECT_EQ(seated.out, QStringLiteral("已安排 8 名考生。\n")) << seated;
        const QString seats =
            fixture
                .value(QStringLiteral("SELECT group_concat(身份证号码 || '@' || 座位号, ' ') "
                                      "FROM (SELECT * FROM 考生 ORDER BY 身份证号码)"))
                .toString();
        EXPECT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 考场编号 = NULL, 座位号 = NULL")));
        return seats;
    };
    const QString first = seatsWith(QStringLiteral("20270320"));
    EXPECT_EQ(seatsWith(QStringLiteral("20270320")), first);
    EXPECT_NE(first, QStringLiteral("S1@1 S2@2 S3@3 S4@4 S5@5 S6@6 S7@7 S8@8")); // not the plain order
    const QStringList autoRows =
        admin({QStringLiteral("log")}).out.split(u'\n').filter(QStringLiteral("\t自动安排座位\t"));
    ASSERT_EQ(autoRows.size(), 2);
    EXPECT_TRUE(
        autoRows[0].endsWith(QStringLiteral("\t自动安排座位\t\t\t组内随机，种子 20270320：安排 8 名考生")))
        << autoRows[0].toStdString();

    const struct {
        const char* seed;
        const char* err;
    } refused[] = {
        {"七", "qinglan-admin: 随机种子必须是整数：七\n"},
        {"-3", "qinglan-admin: 随机种子必须是 0 或正整数。\n"},
    };
    for (const auto& r : refused) {
        const AdminRun run = admin({QStringLiteral("assign"), QStringLiteral("--auto"),
                                    QStringLiteral("--shuffle"), QString::fromUtf8(r.seed)});
        EXPECT_EQ(run.exitCode, 1) << run;
        EXPECT_EQ(run.err, QString::fromUtf8(r.err)) << run;
        EXPECT_EQ(fixture.value(QStringLiteral("SELECT count(*) FROM 考生 WHERE 座位号 IS NOT NULL")),
                  QVariant(0LL));
    }
}

// The embedded engine checks no password, so the wrong-credentials case is a database that cannot be
// opened or read, and a SQL Server that does not answer.
TEST_F(AdminTool, DatabaseThatCannotBeOpenedOrReadFails) {
    const QStringList servers = {QStringLiteral("sqlite:Model/no such folder/exam.db"),
                                 QStringLiteral("sqlite:Model/garbage.db"), QStringLiteral("127.0.0.1,1")};
    QFile garbage(fixture.home().file(QStringLiteral("Model/garbage.db")));
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write(QByteArray(4096, 'x'));
    garbage.close();
    for (const QString& server : servers) {
        configure(server);
        const AdminRun run = admin({QStringLiteral("list")});
        EXPECT_EQ(run.exitCode, 1) << server.toStdString() << "\n" << run;
        EXPECT_TRUE(run.err.startsWith(QStringLiteral("qinglan-admin: 数据库"))) << run;
        EXPECT_TRUE(run.out.isEmpty()) << run;
        EXPECT_EQ(run.err.trimmed().count(u'\n'), 0) << run;
        EXPECT_FALSE(run.err.contains(kPassword)) << run;
    }
}

TEST_F(AdminTool, HostileIdentityNumbersAndReasonsAreStoredUnchanged) {
    configure();
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("bystander")));
    const QStringList ids = {QStringLiteral("X'); DROP TABLE 考生;--"), QStringLiteral("' OR '1'='1"),
                             QStringLiteral("O'Brien %1 \\ \""), QStringLiteral("--pass")};
    const QString reason = QStringLiteral("理由'; DELETE FROM 考生; --");
    const QString twoLines = QStringLiteral("第一行\n第二\t行");
    for (int i = 0; i < ids.size(); ++i) {
        const QString& id = ids[i];
        const QString seat = QString::number(7 + i);
        ASSERT_TRUE(fixture.addCandidate(id, {{QStringLiteral("姓名"), QStringLiteral("x")}}));
        // After "--" every word is an argument, also an identity number that looks like an option.
        const QString end = QStringLiteral("--");
        const AdminRun passed = admin({QStringLiteral("review"), QStringLiteral("--pass"), end, id});
        ASSERT_EQ(passed.exitCode, 0) << passed;
        const AdminRun assigned = admin({QStringLiteral("assign"), end, id, QStringLiteral("1"), seat});
        ASSERT_EQ(assigned.exitCode, 0) << assigned;
        const AdminRun failed = admin({QStringLiteral("review"), QStringLiteral("--fail"), reason, end, id});
        ASSERT_EQ(failed.exitCode, 0) << failed;
        EXPECT_EQ(fixture.value(QStringLiteral("SELECT 理由 FROM 考生 WHERE 身份证号码 = ?"), {id}), reason);
        EXPECT_EQ(fixture.value(QStringLiteral("SELECT 座位号 FROM 考生 WHERE 身份证号码 = ?"), {id}),
                  QVariant(seat.toLongLong()));
    }
    ASSERT_EQ(admin({QStringLiteral("set-param"), ids[1], reason}).exitCode, 0);
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 值 FROM 参数 WHERE 名称 = ?"), {ids[1]}), reason);

    EXPECT_EQ(fixture.value(QStringLiteral("SELECT count(*) FROM 考生")),
              QVariant(qlonglong(ids.size() + 1)));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 审核 FROM 考生 WHERE 身份证号码 = 'bystander'")),
              QVariant(0LL));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 座位号 FROM 考生 WHERE 身份证号码 = 'bystander'")),
              QVariant());
    const AdminRun listed = admin({QStringLiteral("list")});
    ASSERT_EQ(listed.exitCode, 0) << listed;
    for (int i = 0; i < ids.size(); ++i)
        EXPECT_TRUE(listed.out.contains(ids[i] + QStringLiteral("\tx\t未通过\t1\t%1\t").arg(7 + i) + reason))
            << listed;
    // A reason of several lines, or with a tab, stays on its own row of the list.
    ASSERT_EQ(admin({QStringLiteral("review"), ids[0], QStringLiteral("--fail"), twoLines}).exitCode, 0);
    EXPECT_TRUE(admin({QStringLiteral("list")}).out.contains(QStringLiteral("\t第一行 第二 行\t\n")));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 理由 FROM 考生 WHERE 身份证号码 = ?"), {ids[0]}),
              twoLines);
    const AdminRun logged = admin({QStringLiteral("log"), ids[0]});
    ASSERT_EQ(logged.exitCode, 0) << logged;
    EXPECT_EQ(logged.out.count(u'\n'), 5) << logged; // the heading and four changes
    EXPECT_TRUE(logged.out.contains(QStringLiteral("\t已安排\t未通过：") + reason)) << logged;
}

// A failed connection says why, in the driver's own words: a wrong driver name and a closed port give
// different messages, without the password.
TEST_F(AdminTool, FailedConnectionPrintsTheDriversMessage) {
    configure(QStringLiteral("127.0.0.1,1"));
    const AdminRun closedPort = admin({QStringLiteral("list")});
    qputenv("QINGLAN_ODBC_DRIVER", "NoSuchDriver");
    const AdminRun wrongDriver = admin({QStringLiteral("list")});
    qunsetenv("QINGLAN_ODBC_DRIVER");
    EXPECT_NE(closedPort.exitCode, 0);
    EXPECT_NE(wrongDriver.exitCode, 0);
    EXPECT_TRUE(closedPort.err.contains(QStringLiteral("[FreeTDS]"))) << closedPort;
    EXPECT_TRUE(wrongDriver.err.contains(QStringLiteral("NoSuchDriver"))) << wrongDriver;
    EXPECT_FALSE(closedPort.err.contains(kPassword) || wrongDriver.err.contains(kPassword));
}

// The queue of 待审核 is listed in the order of submission, oldest first (a candidate submitted before
// the time was kept first of all), each with its time; show says when he submitted and what his
// application lacks, and a pass of an incomplete one says it too.
TEST_F(AdminTool, QueueInSubmissionOrderAndWhatAnApplicationLacks) {
    const struct {
        const char* id;
        const char* submitted;
    } queue[] = {{"A", "2027-01-05 09:00:00"}, {"B", nullptr}, {"C", "2027-01-03 17:30:00"}};
    for (const auto& q : queue) {
        ASSERT_TRUE(fixture.addCandidate(QString::fromLatin1(q.id),
                                         {{QStringLiteral("姓名"), QStringLiteral("某")}}));
        ASSERT_TRUE(fixture.execute(QStringLiteral("UPDATE 考生 SET 提交时间 = ? WHERE 身份证号码 = ?"),
                                    {q.submitted ? QVariant(QString::fromLatin1(q.submitted)) : QVariant(),
                                     QString::fromLatin1(q.id)}));
    }
    const AdminRun waiting =
        admin({QStringLiteral("list"), QStringLiteral("--state"), QStringLiteral("待审核")});
    ASSERT_EQ(waiting.exitCode, 0) << waiting;
    EXPECT_EQ(waiting.out.split(u'\n', Qt::SkipEmptyParts).mid(1),
              (QStringList{QStringLiteral("B\t某\t待审核\t\t\t\t"),
                           QStringLiteral("C\t某\t待审核\t\t\t\t2027-01-03 17:30:00"),
                           QStringLiteral("A\t某\t待审核\t\t\t\t2027-01-05 09:00:00")}));

    // The demo's rules require 性别, 手机号码 and more; A has his name alone and no photo.
    const AdminRun shown = admin({QStringLiteral("show"), QStringLiteral("A")});
    ASSERT_EQ(shown.exitCode, 0) << shown;
    EXPECT_TRUE(shown.out.contains(QStringLiteral("\n提交时间：2027-01-05 09:00:00\n"))) << shown;
    const QString lacks = QStringLiteral(
        "未填：性别、民族、出生日期、手机号码、户口所在地、应聘岗位、试卷语言、毕业院校、学历；无照片");
    EXPECT_TRUE(shown.out.contains(QStringLiteral("\n完整性：") + lacks + u'\n')) << shown;
    const AdminRun passed = admin({QStringLiteral("review"), QStringLiteral("A"), QStringLiteral("--pass")});
    ASSERT_EQ(passed.exitCode, 0) << passed;
    EXPECT_EQ(passed.out,
              QStringLiteral("注意：考生 A 的报名表不完整（%1）。\n已将考生 A 审核为通过。\n").arg(lacks));
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 通过 FROM 考生 WHERE 身份证号码 = 'A'")), QVariant(1LL));
}
