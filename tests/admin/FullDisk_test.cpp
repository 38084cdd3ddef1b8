// Every file qinglan-admin writes, onto a small file system of the test's own that is full to its last
// byte: the command fails with the system's reason, reports nothing written, and the file it would
// have replaced stays as it was, byte for byte.
#include "tests/admin/AdminProcess.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/RegistrationFixture.h"
#include "tests/common/SmallFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

using testsupport::RegistrationFixture;
using testsupport::SmallFileSystem;

namespace {

// Where a case's files go: the full disk as the programs see it, and a folder elsewhere.
struct Places {
    QString disk;
    QString elsewhere;
};

struct FullDiskCase {
    const char* name;
    // The command's words (after --home).
    std::function<QStringList(const Places&)> words;
    // The file on the disk that the command would replace, relative to the disk. It is made before the
    // disk is filled, by the command itself when `madeByTheCommand` (a working file), else by the test.
    QString oldFile;
    bool madeByTheCommand = false;
    // The program folder is on the disk (commands that write into its Model/), else the test's own.
    bool homeOnDisk = false;
    // What the command says when it has written the file; empty when it says nothing of it.
    QString reported;
    // A file elsewhere that must not be left behind.
    std::function<QString(const Places&)> leftBehind = nullptr;
};

void PrintTo(const FullDiskCase& c, std::ostream* out) {
    *out << c.name;
}

QStringList configWords(const QString& extra = QString()) {
    QStringList words{
        QStringLiteral("config"),  QStringLiteral("--server"), RegistrationFixture::dataSource(),
        QStringLiteral("--login"), QStringLiteral("sa"),       QStringLiteral("--database"),
        QStringLiteral("exam")};
    if (!extra.isEmpty())
        words << extra;
    return words;
}

const QList<FullDiskCase>& cases() {
    static const QList<FullDiskCase> table = {
        {"export",
         [](const Places& p) {
             return QStringList{QStringLiteral("export"), p.disk + QStringLiteral("/考生.csv")};
         },
         QStringLiteral("考生.csv"), false, false, QStringLiteral("已导出 3 名考生")},
        {"export --photos",
         [](const Places& p) {
             return QStringList{QStringLiteral("export"), p.elsewhere + QStringLiteral("/考生.csv"),
                                QStringLiteral("--photos"), p.disk + QStringLiteral("/照片")};
         },
         QStringLiteral("照片/A.bmp"), false, false, QStringLiteral("张照片")},
        {"show --photo",
         [](const Places& p) {
             return QStringList{QStringLiteral("show"), QStringLiteral("A"), QStringLiteral("--photo"),
                                p.disk + QStringLiteral("/A.png")};
         },
         QStringLiteral("A.png"), false, false, QString()},
        {"tickets --pdf",
         [](const Places& p) {
             return QStringList{QStringLiteral("tickets"), QStringLiteral("--room"), QStringLiteral("1"),
                                QStringLiteral("--pdf"), p.disk + QStringLiteral("/room1.pdf")};
         },
         QStringLiteral("room1.pdf"), false, false, QStringLiteral("张准考证")},
        {"config over a working Config.ini", [](const Places&) { return configWords(); },
         QStringLiteral("home/Model/Config.ini"), true, true, QStringLiteral("已写入")},
        {"config --office over a working Office.ini",
         [](const Places&) { return configWords(QStringLiteral("--office")); },
         QStringLiteral("home/Model/Office.ini"), true, true, QStringLiteral("已写入")},
        {"keygen, its public key",
         [](const Places& p) {
             return QStringList{QStringLiteral("keygen"), QStringLiteral("--secret"),
                                p.elsewhere + QStringLiteral("/office.key")};
         },
         QStringLiteral("home/Model/Office.pub"), false, true, QStringLiteral("已生成签名密钥"),
         [](const Places& p) { return p.elsewhere + QStringLiteral("/office.key"); }},
    };
    return table;
}

QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

class FullDisk : public ::testing::TestWithParam<FullDiskCase> {
protected:
    // Three candidates, A with a photo; A and B passed and seated in room 1.
    void SetUp() override {
        QFile photo(QStringLiteral(QINGLAN_SOURCE_DIR "/docs/ticket.png"));
        ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
        ASSERT_TRUE(
            fixture.addCandidate(QStringLiteral("A"), {{QStringLiteral("姓名"), QStringLiteral("张三")},
                                                       {QStringLiteral("照片"), photo.readAll()}}));
        for (const char* id : {"B", "C"})
            ASSERT_TRUE(fixture.addCandidate(QString::fromUtf8(id),
                                             {{QStringLiteral("姓名"), QStringLiteral("某")}}));
        for (const char* id : {"A", "B"})
            ASSERT_EQ(
                run({QStringLiteral("review"), QString::fromUtf8(id), QStringLiteral("--pass")}).exitCode, 0);
        ASSERT_EQ(run({QStringLiteral("assign"), QStringLiteral("--auto")}).out,
                  QStringLiteral("已安排 2 名考生。\n"));
        ASSERT_EQ(disk.failure(), QString());
    }

    AdminRun run(const QStringList& words, const QStringList& wrapper = {}, const QString& home = {}) {
        return runAdmin(home.isEmpty() ? fixture.home().path() : home, words, "pw\n", wrapper);
    }

    RegistrationFixture fixture{RegistrationFixture::Data::Demo};
    SmallFileSystem disk;
    QTemporaryDir elsewhere;
};

TEST_P(FullDisk, TheCommandFailsWithTheSystemsReasonAndTheOldFileStays) {
    const FullDiskCase& c = GetParam();
    const Places places{disk.path(), QDir::fromNativeSeparators(elsewhere.path())};
    const QString home = c.homeOnDisk ? disk.path(QStringLiteral("home")) : fixture.home().path();
    ASSERT_TRUE(QDir().mkpath(QFileInfo(disk.reach(c.oldFile)).absolutePath()));
    if (c.madeByTheCommand) {
        const AdminRun made = run(c.words(places), disk.wrapper(), home);
        ASSERT_EQ(made.exitCode, 0) << made;
    } else {
        QFile old(disk.reach(c.oldFile));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly) && old.write("the file from before\n") > 0);
    }
    const QByteArray before = contentOf(disk.reach(c.oldFile));
    ASSERT_FALSE(before.isEmpty());
    const QStringList filesBefore = disk.files();
    ASSERT_EQ(disk.fill(), QString());

    const AdminRun failed = run(c.words(places), disk.wrapper(), home);
    EXPECT_EQ(failed.exitCode, 1) << failed;
    EXPECT_TRUE(failed.err.startsWith(QStringLiteral("qinglan-admin: "))) << failed;
    EXPECT_EQ(failed.err.trimmed().count(u'\n'), 0) << failed;
    EXPECT_TRUE(failed.err.contains(SmallFileSystem::fullDiskReason())) << failed;
    EXPECT_TRUE(failed.err.contains(disk.path())) << failed; // the file is named
    EXPECT_FALSE(failed.out.contains(disk.path())) << failed;
    if (!c.reported.isEmpty()) {
        EXPECT_FALSE(failed.out.contains(c.reported)) << failed;
    }
    EXPECT_EQ(contentOf(disk.reach(c.oldFile)), before);
    EXPECT_EQ(disk.files(), filesBefore); // no temporary file left, nothing half-written
    if (c.leftBehind) {
        EXPECT_FALSE(QFileInfo::exists(c.leftBehind(places)));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFileTheToolWrites, FullDisk, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<FullDiskCase>& param) {
                             QString name = QString::fromUtf8(param.param.name);
                             for (QChar& ch : name)
                                 if (ch.unicode() > 127 || !ch.isLetterOrNumber())
                                     ch = u'_';
                             return name.toStdString();
                         });

} // namespace
