// What qinglan-admin answers to words it cannot use (what is wrong, and the usage line of the command
// meant), and the one line by which each command that changes something says what it did.
#include "tests/admin/AdminProcess.h"
#include "tests/common/PictureBytes.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/RegistrationFixture.h"
#include "tests/common/TempHome.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using testsupport::RegistrationFixture;

namespace {

const QString Usage = QStringLiteral("用法：qinglan-admin [--home 程序目录] ");
const QString Also = QStringLiteral("      qinglan-admin [--home 程序目录] ");

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(CommandUsage, WhatIsWrongAndTheUsageLineOfTheCommandMeant) {
    const QString review = QStringLiteral(
        "review 身份证号码 --pass [--key 密钥文件] [--expect-digest 摘要] [--expect-state 状态]\n");
    const QString fail = QStringLiteral(
        "review 身份证号码 --fail 理由 [--key 密钥文件] [--expect-digest 摘要] [--expect-state 状态]\n");
    const QString assign = QStringLiteral("assign 身份证号码 考场编号 座位号 [--key 密钥文件]\n");
    const QString reviewBoth = Usage + review + Also + fail;
    const QString general = Usage + QStringLiteral("命令 [参数]\n（qinglan-admin --help 列出所有命令）\n");
    const struct {
        QStringList words;
        QString err; // after "qinglan-admin: "
    } cases[] = {
        {{QStringLiteral("assign"), QStringLiteral("A"), QStringLiteral("1")},
         QStringLiteral("缺少座位号。\n") + Usage + assign},
        {{QStringLiteral("assign"), QStringLiteral("--auto"), QStringLiteral("A")},
         QStringLiteral("多余的参数：A\n") + Usage +
             QStringLiteral("assign --auto [--shuffle 种子] [--key 密钥文件]\n")},
        {{QStringLiteral("review"), QStringLiteral("A")},
         QStringLiteral("缺少 --pass 或 --fail。\n") + reviewBoth},
        {{QStringLiteral("review"), QStringLiteral("A"), QStringLiteral("--pass"), QStringLiteral("--fail"),
          QStringLiteral("x")},
         QStringLiteral("--pass 和 --fail 不能同时给出。\n") + reviewBoth},
        {{QStringLiteral("review"), QStringLiteral("A"), QStringLiteral("--pass"), QStringLiteral("--key")},
         QStringLiteral("--key 后面缺少密钥文件。\n") + Usage + review},
        {{QStringLiteral("review"), QStringLiteral("--fail"), QStringLiteral("x")},
         QStringLiteral("缺少身份证号码。\n") + Usage + fail},
        {{QStringLiteral("room"), QStringLiteral("move")},
         QStringLiteral("未知的 room 命令：move\n") + Usage + QStringLiteral("room list\n") + Also +
             QStringLiteral("room add 编号 考场号 座位数 地点\n") + Also +
             QStringLiteral("room set 编号 列 值 [--key 密钥文件]\n")},
        {{QStringLiteral("room")},
         QStringLiteral("缺少 list、add 或 set。\n") + Usage + QStringLiteral("room list\n") + Also +
             QStringLiteral("room add 编号 考场号 座位数 地点\n") + Also +
             QStringLiteral("room set 编号 列 值 [--key 密钥文件]\n")},
        {{QStringLiteral("room"), QStringLiteral("add"), QStringLiteral("4"), QStringLiteral("4"),
          QStringLiteral("40")},
         QStringLiteral("缺少地点。\n") + Usage + QStringLiteral("room add 编号 考场号 座位数 地点\n")},
        {{QStringLiteral("tickets"), QStringLiteral("--room"), QStringLiteral("1")},
         QStringLiteral("缺少 --pdf 文件。\n") + Usage +
             QStringLiteral("tickets --room 考场编号 --pdf 文件\n")},
        {{QStringLiteral("show")},
         QStringLiteral("缺少身份证号码。\n") + Usage + QStringLiteral("show 身份证号码 [--photo 文件]\n")},
        {{QStringLiteral("set-param"), QStringLiteral("考试状态")},
         QStringLiteral("缺少值。\n") + Usage +
             QStringLiteral("set-param 名称 值 [--force] [--key 密钥文件]\n")},
        {{QStringLiteral("log"), QStringLiteral("A"), QStringLiteral("B")},
         QStringLiteral("多余的参数：B\n") + Usage + QStringLiteral("log [身份证号码]\n")},
        {{QStringLiteral("list"), QStringLiteral("--sort")},
         QStringLiteral("未知的选项：--sort\n") + Usage +
             QStringLiteral("list [--state 状态] [--search 文字]\n")},
        {{QStringLiteral("init-db"), QStringLiteral("--demo"), QStringLiteral("--demo")},
         QStringLiteral("选项 --demo 只能给一次。\n") + Usage + QStringLiteral("init-db [--demo]\n")},
        {{QStringLiteral("config"), QStringLiteral("--server"), QStringLiteral("db1"),
          QStringLiteral("--login"), QStringLiteral("sa")},
         QStringLiteral("缺少 --database 数据库。\n") + Usage +
             QStringLiteral("config [--office] --server 服务器 --login 登录名 --database 数据库\n")},
        {{QStringLiteral("frobnicate")}, QStringLiteral("未知的命令：frobnicate\n") + general},
        {{}, QStringLiteral("缺少命令。\n") + general},
    };
    // No configuration at all: the words are read before any work starts.
    testsupport::TempHome home;
    for (const auto& c : cases) {
        const AdminRun run = runAdmin(home.path(), c.words);
        EXPECT_EQ(run.exitCode, 2) << c.words.join(u' ').toStdString() << "\n" << run;
        EXPECT_EQ(run.err, QStringLiteral("qinglan-admin: ") + c.err) << c.words.join(u' ').toStdString();
        EXPECT_EQ(run.out, QString());
    }
}

TEST(CommandUsage, HelpAndVersionInBothSpellings) {
    testsupport::TempHome home;
    for (const char* word : {"-h", "--help", "help"}) {
        const AdminRun run = runAdmin(home.path(), {QString::fromLatin1(word)});
        EXPECT_EQ(run.exitCode, 0) << word << "\n" << run;
        EXPECT_TRUE(run.out.startsWith(Usage + QStringLiteral("命令 [参数]\n"))) << run;
        EXPECT_TRUE(
            run.out.contains(QStringLiteral("\n  assign 身份证号码 考场编号 座位号 [--key 密钥文件]\n")))
            << run;
    }
    for (const char* word : {"-v", "--version"}) {
        const AdminRun run = runAdmin(home.path(), {QString::fromLatin1(word)});
        EXPECT_EQ(run.exitCode, 0) << word << "\n" << run;
        EXPECT_EQ(run.out, QStringLiteral("qinglan-admin " QINGLAN_VERSION "\n"));
    }
}

class CommandResults : public ::testing::Test {
protected:
    AdminRun admin(const QStringList& words, const QByteArray& input = {}) {
        return runAdmin(fixture.home().path(), words, input);
    }
    RegistrationFixture fixture;
};

TEST_F(CommandResults, EveryChangeSaysInOneLineWhatItDid) {
    for (const char* id : {"A", "B"}) // two who submitted
        ASSERT_TRUE(fixture.addCandidate(QString::fromLatin1(id),
                                         {{QStringLiteral("姓名"), QStringLiteral("张三")}}));
    const struct {
        QStringList words;
        QString out;
    } cases[] = {
        {{QStringLiteral("set-param"), QStringLiteral("考试日期"), QStringLiteral("2027年3月20日")},
         QStringLiteral("已将参数 考试日期 设为 2027年3月20日。\n")},
        {{QStringLiteral("room"), QStringLiteral("add"), QStringLiteral("4"), QStringLiteral("4"),
          QStringLiteral("40"), QStringLiteral("青岚市第二中学 实验楼202")},
         QStringLiteral("已添加考场 4（考场号 4，40 个座位，青岚市第二中学 实验楼202）。\n")},
        {{QStringLiteral("room"), QStringLiteral("set"), QStringLiteral("4"), QStringLiteral("座位数"),
          QStringLiteral("41")},
         QStringLiteral("已将考场 4 的座位数改为 41。\n")},
        // A has no photo: the pass is made, and the output says what the application lacks.
        {{QStringLiteral("review"), QStringLiteral("A"), QStringLiteral("--pass")},
         QStringLiteral("注意：考生 A 的报名表不完整（无照片）。\n已将考生 A 审核为通过。\n")},
        {{QStringLiteral("review"), QStringLiteral("B"), QStringLiteral("--fail"),
          QStringLiteral("照片\n不清晰")},
         QStringLiteral("已将考生 B 审核为不通过，理由：照片 不清晰。\n")},
        {{QStringLiteral("assign"), QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("15")},
         QStringLiteral("已安排考生 A 到考场 4 的 15 号座位。\n")},
        {{QStringLiteral("init-db"), QStringLiteral("--demo")},
         QStringLiteral("数据表和演示考试数据已就绪。\n")},
    };
    for (const auto& c : cases) {
        const AdminRun run = admin(c.words);
        EXPECT_EQ(run.exitCode, 0) << c.words.join(u' ').toStdString() << "\n" << run;
        EXPECT_EQ(run.out, c.out) << c.words.join(u' ').toStdString();
        EXPECT_EQ(run.err, QString());
    }
    EXPECT_EQ(fixture.value(QStringLiteral("SELECT 座位号 FROM 考生 WHERE 身份证号码 = 'A'")),
              QVariant(15LL));

    QTemporaryDir keys; // the department's, outside the program folder
    const QString secret = keys.filePath(QStringLiteral("office.key"));
    const AdminRun made = admin({QStringLiteral("keygen"), QStringLiteral("--secret"), secret});
    EXPECT_EQ(made.exitCode, 0) << made;
    EXPECT_TRUE(made.out.startsWith(
        QStringLiteral("已生成签名密钥：秘密密钥 %1（").arg(QDir::toNativeSeparators(secret))))
        << made;
    // Every path it names is written as the system writes paths (with backslashes on Windows).
    EXPECT_TRUE(made.out.contains(
        QStringLiteral("公钥 %1（")
            .arg(QDir::toNativeSeparators(fixture.home().file(QStringLiteral("Model/Office.pub"))))))
        << made;
    EXPECT_EQ(made.out.count(u'\n'), 1) << made;
}

TEST_F(CommandResults, AnEmbeddedConfigurationAsksForNoPasswordAndStoresNone) {
    const QString path = fixture.home().file(QStringLiteral("Model/Config.ini"));
    // A password on standard input is left unread: the embedded engine has no logins.
    const AdminRun written =
        admin({QStringLiteral("config"), QStringLiteral("--server"), RegistrationFixture::dataSource(),
               QStringLiteral("--login"), QStringLiteral("demo"), QStringLiteral("--database"),
               QStringLiteral("exam")},
              "Kennwort-7Qz3\n");
    ASSERT_EQ(written.exitCode, 0) << written;
    EXPECT_EQ(written.out, QStringLiteral("已写入 %1。\n").arg(path));
    EXPECT_EQ(written.err, QString());
    const AdminRun shown = admin({QStringLiteral("show-config")});
    EXPECT_TRUE(shown.out.endsWith(QStringLiteral("密码：未设置\n"))) << shown;
    EXPECT_EQ(admin({QStringLiteral("list")}).exitCode, 0);
}

TEST_F(CommandResults, ShowWritesThePhotoInTheFormatItsNameSaysOrRefusesTheName) {
    QImage image(30, 40, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(fixture.addCandidate(QStringLiteral("A"),
                                     {{QStringLiteral("照片"), testsupport::pictureBytes(image, "BMP")}}));
    const struct {
        const char* name;
        QByteArray starts; // empty: refused
    } cases[] = {
        {"a.bmp", "BM"},
        {"a.JPG", "\xFF\xD8\xFF"},
        {"a.jpeg", "\xFF\xD8\xFF"},
        {"a.png", "\x89PNG\r\n"},
        {"a.gif", {}},
        {"a", {}},
    };
    for (const auto& c : cases) {
        const QString file = fixture.home().file(QString::fromLatin1(c.name));
        const AdminRun run =
            admin({QStringLiteral("show"), QStringLiteral("A"), QStringLiteral("--photo"), file});
        const QByteArray written = readFile(file);
        if (c.starts.isEmpty()) {
            EXPECT_EQ(run.exitCode, 1) << c.name << "\n" << run;
            EXPECT_EQ(run.out, QString()) << c.name;
            EXPECT_TRUE(run.err.contains(QStringLiteral(".bmp、.jpg、.jpeg 或 .png"))) << run;
            EXPECT_FALSE(QFile::exists(file)) << c.name;
            continue;
        }
        EXPECT_EQ(run.exitCode, 0) << c.name << "\n" << run;
        EXPECT_TRUE(run.out.endsWith(QStringLiteral("已把照片写入 %1。\n").arg(file))) << run;
        EXPECT_TRUE(written.startsWith(c.starts)) << c.name;
        const QImage read = QImage::fromData(written);
        EXPECT_EQ(read.size(), image.size()) << c.name;
    }
}

} // namespace
