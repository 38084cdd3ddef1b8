#include "support/FileUtil.h"
#include "tests/common/InterfaceRecorder.h"
#include "tests/common/QStringPrinter.h"
#include "tests/common/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using testsupport::InterfaceRecorder;
using testsupport::TempHome;

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

void makeReadOnly(const QString& path) {
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
}

class FileUtilTest : public ::testing::Test {
protected:
    TempHome home;
    support::FileUtil util;
    QString file(const QString& name) const { return home.file(name); }
};

TEST_F(FileUtilTest, InputTextSplitsAtCrLfAndLoneCr) {
    const struct {
        QByteArray bytes;
        QStringList lines;
    } cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\nb", {"a\nb"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\n", {"a", ""}},
        {"\r\n", {""}},
        {"1\r\n2\r\n3\r\n4\r\n", {"1", "2", "3", "4"}},
        {"\xD6\xD0\xCE\xC4\r\nx", {QStringLiteral("中文"), "x"}}, // GBK, the default code page
        {QByteArray("x\0y\r\n", 5), {QString::fromLatin1("x\0y", 3)}},
    };
    for (const auto& c : cases) {
        writeBytes(file("in.txt"), c.bytes);
        EXPECT_EQ(util.InputText(file("in.txt")), c.lines) << c.bytes.toHex().constData();
    }
}

TEST_F(FileUtilTest, InputTextOfBadFilesGivesNoLinesAndNoMessage) {
    InterfaceRecorder ui;
    EXPECT_TRUE(util.InputText(file("missing.txt")).isEmpty());
    EXPECT_TRUE(util.InputText(home.path()).isEmpty()); // a folder is not a file
    EXPECT_TRUE(util.InputText(QString()).isEmpty());

    // Binary bytes, including invalid code-page sequences, still give lines, never a crash.
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 37) & 0xFF));
    writeBytes(file("binary.bin"), binary);
    EXPECT_FALSE(util.InputText(file("binary.bin")).isEmpty());
    EXPECT_TRUE(ui.notices().isEmpty());
}

TEST_F(FileUtilTest, InputTextOfAnUnreadableFileGivesNoLines) {
    InterfaceRecorder ui;
    writeBytes(file("locked.txt"), "a\r\nb\r\n");
    QFile::setPermissions(file("locked.txt"), QFileDevice::Permissions());
    if (QFile(file("locked.txt")).open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this account reads files without read permission";
    EXPECT_TRUE(util.InputText(file("locked.txt")).isEmpty());
    EXPECT_TRUE(ui.notices().isEmpty());
}

TEST_F(FileUtilTest, OutputTextWritesCodePageLinesWithCrLf) {
    EXPECT_TRUE(util.OutputText(file("out.txt"), {"x", "y"}));
    EXPECT_EQ(readBytes(file("out.txt")), QByteArray("x\r\ny\r\n"));

    EXPECT_TRUE(util.OutputText(file("out.txt"), {QStringLiteral("中文"), ""}));
    EXPECT_EQ(readBytes(file("out.txt")), QByteArray("\xD6\xD0\xCE\xC4\r\n\r\n"));
    EXPECT_EQ(util.InputText(file("out.txt")), QStringList({QStringLiteral("中文"), ""}));

    EXPECT_TRUE(util.OutputText(file("out.txt"), {}));
    EXPECT_TRUE(QFileInfo::exists(file("out.txt")));
    EXPECT_EQ(readBytes(file("out.txt")), QByteArray());

    // Backslashes separate folders too.
    EXPECT_TRUE(util.OutputText(home.path() + QStringLiteral("\\Model\\out.txt"), {"z"}));
    EXPECT_EQ(readBytes(file("Model/out.txt")), QByteArray("z\r\n"));
}

TEST_F(FileUtilTest, OutputTextFailuresKeepTheOldFile) {
    EXPECT_FALSE(util.OutputText(file("no/such/folder/out.txt"), {"x"}));

    writeBytes(file("ro.txt"), "old");
    makeReadOnly(file("ro.txt"));
    EXPECT_FALSE(util.OutputText(file("ro.txt"), {"new"}));
    EXPECT_TRUE(util.OutputText(file("ro.txt"), {})); // the empty list's failure is ignored
    EXPECT_EQ(readBytes(file("ro.txt")), QByteArray("old"));

    // The element index is a 16-bit number: 32,767 elements can be written, one more cannot.
    QStringList lines(32767, QStringLiteral("l"));
    EXPECT_TRUE(util.OutputText(file("big.txt"), lines));
    EXPECT_EQ(util.InputText(file("big.txt")).size(), 32767);
    lines.append(QStringLiteral("l"));
    EXPECT_FALSE(util.OutputText(file("big.txt"), lines));
    EXPECT_EQ(util.InputText(file("big.txt")).size(), 32767);
}

TEST_F(FileUtilTest, OutputUtf8WritesBomAndTextOnly) {
    writeBytes(file("u.txt"), "an older and longer content");
    const QString text = QStringLiteral("中文\r\nx");
    EXPECT_TRUE(util.OutputUtf8(file("u.txt"), text));
    EXPECT_EQ(readBytes(file("u.txt")), QByteArray("\xEF\xBB\xBF") + text.toUtf8());

    EXPECT_TRUE(util.OutputUtf8(file("empty.txt"), QString()));
    EXPECT_EQ(readBytes(file("empty.txt")), QByteArray("\xEF\xBB\xBF"));

    const QString large(100000, QChar(0x9752));
    EXPECT_TRUE(util.OutputUtf8(file("large.txt"), large));
    EXPECT_EQ(readBytes(file("large.txt")).size(), 3 + 3 * 100000);
}

TEST_F(FileUtilTest, OutputUtf8ReadOnlyTargetFailsAndStays) {
    writeBytes(file("ro.txt"), "old");
    makeReadOnly(file("ro.txt"));
    EXPECT_FALSE(util.OutputUtf8(file("ro.txt"), QStringLiteral("new")));
    EXPECT_EQ(readBytes(file("ro.txt")), QByteArray("old"));
    EXPECT_FALSE(util.OutputUtf8(file("missing/u.txt"), QStringLiteral("x")));
    EXPECT_FALSE(util.OutputUtf8(home.path(), QStringLiteral("x"))); // a folder
}

TEST_F(FileUtilTest, CreateDirCreatesEveryMissingFolder) {
    InterfaceRecorder ui;
    QString path = home.path() + QStringLiteral("/Model/Temp/Deep");
    EXPECT_TRUE(util.CreateDir(path));
    EXPECT_EQ(path, home.path() + QStringLiteral("/Model/Temp/Deep/"));
    EXPECT_TRUE(QFileInfo(file("Model/Temp/Deep")).isDir());
    EXPECT_TRUE(util.CreateDir(path)); // nothing left to create
    EXPECT_EQ(path, home.path() + QStringLiteral("/Model/Temp/Deep/"));

    QString windowsStyle = home.path() + QStringLiteral("\\App\\Model\\Temp");
    EXPECT_TRUE(util.CreateDir(windowsStyle));
    EXPECT_EQ(windowsStyle, home.path() + QStringLiteral("\\App\\Model\\Temp\\"));
    EXPECT_TRUE(QFileInfo(file("App/Model/Temp")).isDir());

    QString empty; // only the root is visited, and it exists
    EXPECT_TRUE(util.CreateDir(empty));
    EXPECT_EQ(empty, QStringLiteral("/"));
    EXPECT_TRUE(ui.notices().isEmpty());
}

TEST_F(FileUtilTest, CreateDirFailureIsNoticedThenFalse) {
    InterfaceRecorder ui;
    writeBytes(file("Model/Blocker"), "a file in the way");
    QString path = home.path() + QStringLiteral("/Model/Made");
    ASSERT_TRUE(util.CreateDir(path));
    QString blocked = home.path() + QStringLiteral("/Model/Blocker/Temp");
    EXPECT_FALSE(util.CreateDir(blocked));
    ASSERT_EQ(ui.notices().size(), 1); // a plain box once the toolkit shows it
    EXPECT_TRUE(ui.notices()[0].contains(QStringLiteral("Blocker"))) << ui.notices()[0].toStdString();
    EXPECT_TRUE(ui.notices()[0].contains(QStringLiteral("已有同名的文件"))) << ui.notices()[0].toStdString();
    EXPECT_TRUE(QFileInfo(file("Model/Blocker")).isFile());
    EXPECT_TRUE(QFileInfo(file("Model/Made")).isDir());
}

TEST_F(FileUtilTest, PathNameParts) {
    const struct {
        QString path, toPath, nameLong, nameShort, nameExpand;
    } cases[] = {
        {"C:\\App\\Model\\Config.ini", "C:\\App\\Model\\", "Config.ini", "Config", "ini"},
        {"/srv/app/Model/Config.ini", "/srv/app/Model/", "Config.ini", "Config", "ini"},
        {"C:\\mixed/dir\\a.tar.gz", "C:\\mixed/dir\\", "a.tar.gz", "a.tar", "gz"},
        {"Config.ini", "", "Config.ini", "Config", "ini"},
        {"C:\\App.1\\Temp", "C:\\App.1\\", "Temp", "Temp", "1\\Temp"},
        {"Temp", "", "Temp", "Temp", "Temp"},
        {"C:\\App\\", "C:\\App\\", "", "", "C:\\App\\"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(util.ToPath(c.path), c.toPath) << c.path.toStdString();
        EXPECT_EQ(util.PathToNameLong(c.path), c.nameLong) << c.path.toStdString();
        EXPECT_EQ(util.PathToNameShort(c.path), c.nameShort) << c.path.toStdString();
        EXPECT_EQ(util.PathToNameExpand(c.path), c.nameExpand) << c.path.toStdString();
    }
}

TEST_F(FileUtilTest, NameParts) {
    const struct {
        QString name, shortName, expand;
    } cases[] = {
        {"Config.ini", "Config", "ini"}, {"a.b.c", "a.b", "c"},     {"Temp", "Temp", "Temp"},
        {"name.", "name", ""},           {".hidden", "", "hidden"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(util.NameToShort(c.name), c.shortName) << c.name.toStdString();
        EXPECT_EQ(util.NameToExpand(c.name), c.expand) << c.name.toStdString();
    }
}

TEST_F(FileUtilTest, NotRepeatFilePathNumbersTakenFiles) {
    QDir().mkpath(file("Model/Temp"));
    const QString wanted = file("Model/Temp/Temp.bmp");
    EXPECT_EQ(util.NotRepeatFilePath(wanted), wanted);
    writeBytes(wanted, "x");
    writeBytes(file("Model/Temp/Temp(1).bmp"), "x");
    EXPECT_EQ(util.NotRepeatFilePath(wanted), file("Model/Temp/Temp(2).bmp"));

    // Only files count: a folder of the candidate's name does not stop the search.
    QDir().mkpath(file("Model/Temp/Temp(2).bmp"));
    EXPECT_EQ(util.NotRepeatFilePath(wanted), file("Model/Temp/Temp(2).bmp"));

    const QString windowsStyle = home.path() + QStringLiteral("\\Model\\Temp\\Temp.bmp");
    EXPECT_EQ(util.NotRepeatFilePath(windowsStyle),
              home.path() + QStringLiteral("\\Model\\Temp\\Temp(2).bmp"));

    writeBytes(file("Model/Temp/plain"), "x");
    EXPECT_EQ(util.NotRepeatFilePath(file("Model/Temp/plain")), file("Model/Temp/plain(1)"));
    EXPECT_FALSE(QFileInfo::exists(file("Model/Temp/plain(1)"))); // chosen, not created
}

TEST_F(FileUtilTest, NotRepeatFolderPathNumbersTakenFolders) {
    const QString wanted = file("Model");
    QDir().mkpath(file("Model(1)"));
    EXPECT_EQ(util.NotRepeatFolderPath(wanted), file("Model(2)"));
    writeBytes(file("Model(2)"), "a file does not count");
    EXPECT_EQ(util.NotRepeatFolderPath(wanted), file("Model(2)"));
    EXPECT_EQ(util.NotRepeatFolderPath(file("Free")), file("Free"));
    EXPECT_EQ(util.NotRepeatFolderPath(file("Model/")), file("Model/(1)"));
}

TEST_F(FileUtilTest, CheckFilePathRemovesForbiddenCharacters) {
    QString path = QStringLiteral("C:\\a<b>c?d\\e*f\"g|h\r\n.txt");
    const QString cleaned = util.CheckFilePath(path);
    EXPECT_EQ(cleaned, QStringLiteral("C:\\abcd\\efgh.txt"));
    EXPECT_EQ(path, cleaned);
    QString clean = QStringLiteral("D:/ok:name/file.txt");
    EXPECT_EQ(util.CheckFilePath(clean), QStringLiteral("D:/ok:name/file.txt"));
}

} // namespace
