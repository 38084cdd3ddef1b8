// qinglan-admin checkin as a process on a real SQLite file: scanned ticket codes and typed identity
// numbers read from standard input, each answered as verify answers it, and each candidate admitted
// recorded once in 签到 with the time, the door's computer and the office's login.
#include "tests/admin/SignedExamFixture.h"
#include "tests/common/QStringPrinter.h"

#include <QFile>
#include <QRegularExpression>
#include <QSysInfo>

namespace {

using admintest::ExamDate;

class CheckInCommand : public admintest::TicketCheckCommands {
protected:
    AdminRun checkin(const QStringList& lines) {
        return admin({QStringLiteral("checkin")}, (lines.join(u'\n') + u'\n').toUtf8());
    }
    // The arrivals as stored, one "身份证号码 时间 计算机 登录名" per row, in the order they were written.
    QStringList arrivals() {
        return fixture
            .value(QStringLiteral(
                "SELECT group_concat(行, char(10)) FROM (SELECT 身份证号码 || ' ' || 时间 || ' ' "
                "|| coalesce(计算机, '') || ' ' || coalesce(登录名, '') AS 行 FROM 签到 "
                "ORDER BY rowid)"))
            .toString()
            .split(u'\n', Qt::SkipEmptyParts);
    }
    QString timeOf(const QString& number) {
        return fixture.value(QStringLiteral("SELECT 时间 FROM 签到 WHERE 身份证号码 = ?"), {number})
            .toString();
    }
};

TEST_F(CheckInCommand, AdmitsEachValidTicketOnceAndSaysWhenHeCame) {
    ASSERT_NO_FATAL_FAILURE(passAndSeat(id, "15"));
    const QString typed = QStringLiteral("15010219900307002X");
    ASSERT_NO_FATAL_FAILURE(addCandidate(typed, QStringLiteral("王五")));
    ASSERT_NO_FATAL_FAILURE(passAndSeat(typed, "16"));
    const QString changed = QStringLiteral("150102199003070044");
    ASSERT_NO_FATAL_FAILURE(addCandidate(changed, QStringLiteral("孙八")));
    ASSERT_NO_FATAL_FAILURE(passAndSeat(changed, "17"));
    const QString changedCode = codeNow(changed);
    ASSERT_TRUE(
        fixture.execute(QStringLiteral("UPDATE 考生 SET 姓名 = '孙捌' WHERE 身份证号码 = ?"), {changed}));
    const QString pending = QStringLiteral("150102199003070033");
    ASSERT_NO_FATAL_FAILURE(addCandidate(pending, QStringLiteral("钱七")));

    const QString valid = codeNow(id);
    QString forged = valid;
    const qsizetype at = forged.size() / 2;
    forged[at] = forged[at] == u'x' ? u'y' : u'x';

    const AdminRun door = checkin(
        {valid, forged, valid, typed.toLower(), changedCode, changed, pending, QStringLiteral("110101")});
    ASSERT_EQ(door.exitCode, 0) << door;
    EXPECT_TRUE(door.err.isEmpty()) << door;

    const QString login = QStringLiteral("demo");
    const QString computer = QSysInfo::machineHostName();
    const QStringList stored = arrivals();
    ASSERT_EQ(stored.size(), 2) << stored.join(u'\n').toStdString();
    const QRegularExpression localTime(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    EXPECT_TRUE(localTime.match(timeOf(id)).hasMatch()) << timeOf(id).toStdString();
    EXPECT_EQ(stored[0], QStringLiteral("%1 %2 %3 %4").arg(id, timeOf(id), computer, login));
    EXPECT_EQ(stored[1], QStringLiteral("%1 %2 %3 %4").arg(typed, timeOf(typed), computer, login));

    const auto signedLine = [](const QString& name, const QString& number, const char* seat) {
        return QStringLiteral("%1\t%2\t考场 2\t座位 %3\t考试日期 %4")
            .arg(name, number, QString::fromLatin1(seat), ExamDate);
    };
    const QStringList expected = {
        QStringLiteral("有效\t%1\t数据库：一致\t签到 %2")
            .arg(signedLine(QStringLiteral("李青岚"), id, "15"), timeOf(id)),
        QStringLiteral("无效\t签名不符"),
        QStringLiteral("有效\t%1\t数据库：一致\t已于 %2 签到（%3）")
            .arg(signedLine(QStringLiteral("李青岚"), id, "15"), timeOf(id), computer),
        QStringLiteral("有效\t%1\t数据库：一致\t签到 %2")
            .arg(signedLine(QStringLiteral("王五"), typed, "16"), timeOf(typed)),
        QStringLiteral("无效\t已撤销\t") + signedLine(QStringLiteral("孙八"), changed, "17"),
        QStringLiteral("无效\t没有准考证：未验证"),
        QStringLiteral("无效\t没有准考证：待审核"),
        QStringLiteral("无效\t不是准考证二维码，也没有这个身份证号码的考生"),
        QString(), // the last line ends too
    };
    EXPECT_EQ(door.out.split(u'\n'), expected);
}

// A database made before the door: its valid tickets are still answered, the arrival's failure is said
// on the line, and init-db gives the database the table.
TEST_F(CheckInCommand, InitDbGivesAnOlderDatabaseTheTable) {
    ASSERT_NO_FATAL_FAILURE(passAndSeat(id, "15"));
    ASSERT_TRUE(fixture.execute(QStringLiteral("DROP TABLE 签到")));
    const AdminRun before = checkin({codeNow(id)});
    ASSERT_EQ(before.exitCode, 0) << before;
    EXPECT_TRUE(before.out.startsWith(QStringLiteral("有效\t李青岚\t"))) << before;
    EXPECT_TRUE(before.out.contains(QStringLiteral("\t签到记录失败：数据库操作失败："))) << before;

    const AdminRun made = admin({QStringLiteral("init-db")});
    ASSERT_EQ(made.exitCode, 0) << made;
    const AdminRun after = checkin({codeNow(id)});
    ASSERT_EQ(after.exitCode, 0) << after;
    EXPECT_TRUE(after.out.endsWith(QStringLiteral("\t签到 %1\n").arg(timeOf(id)))) << after;
    EXPECT_EQ(arrivals().size(), 1);
}

// The door checks nothing without the department's public key, and records nothing without the
// database: it has no offline form (verify --offline is the door without records).
TEST_F(CheckInCommand, NeedsThePublicKeyAndTheDatabase) {
    ASSERT_NO_FATAL_FAILURE(passAndSeat(id, "15"));
    const QString code = codeNow(id);
    ASSERT_TRUE(QFile::rename(fixture.home().file(QStringLiteral("Model/Config.ini")),
                              fixture.home().file(QStringLiteral("Config.ini"))));
    const AdminRun noDatabase = checkin({code});
    EXPECT_EQ(noDatabase.exitCode, 1) << noDatabase;
    EXPECT_TRUE(noDatabase.out.isEmpty()) << noDatabase;
    ASSERT_TRUE(QFile::rename(fixture.home().file(QStringLiteral("Config.ini")),
                              fixture.home().file(QStringLiteral("Model/Config.ini"))));

    ASSERT_TRUE(QFile::remove(fixture.home().file(QStringLiteral("Model/Office.pub"))));
    const AdminRun noKey = checkin({code});
    EXPECT_EQ(noKey.exitCode, 1) << noKey;
    EXPECT_TRUE(noKey.err.contains(QStringLiteral("无法读取公钥"))) << noKey;
    EXPECT_EQ(admin({QStringLiteral("checkin"), QStringLiteral("--offline")}).exitCode, 2);
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT count(*) FROM 签到")), QVariant(0LL));
}

} // namespace
