#include "platform/ProgramFolder.h"
#include "tests/common/ScopedEnvironment.h"
#include "tests/common/TempHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using testsupport::ScopedEnvironment;

// A program under Program Files (wherever Windows has it, in any case of letters) is an installed one;
// one in a folder of its own, or in a folder whose name only begins like Program Files, is not.
TEST(ProgramFolderOnWindows, AProgramUnderProgramFilesIsInstalled) {
    const ScopedEnvironment programFiles("ProgramFiles", QStringLiteral("D:\\Apps"));
    const ScopedEnvironment programW6432("ProgramW6432", QStringLiteral("D:\\Apps"));
    const ScopedEnvironment programFilesX86("ProgramFiles(x86)", QStringLiteral("D:\\Apps (x86)"));
    const struct {
        const char* folder;
        bool installed;
    } cases[] = {
        {"D:\\Apps\\Qinglan", true},
        {"d:/apps/Qinglan", true},
        {"D:\\Apps (x86)\\Qinglan", true},
        {"D:\\Apps\\Qinglan\\bin", true},
        {"D:\\AppsOld\\Qinglan", false},
        {"C:\\Qinglan", false},
        {"D:\\Apps", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::isInstalledProgram(QString::fromLatin1(c.folder)), c.installed) << c.folder;
}

// Windows names files in any case of letters and with either separator: so does the program folder.
TEST(ProgramFolderOnWindows, APathInAnyCaseIsHeldByTheProgramFolder) {
    testsupport::TempHome home;
    const QString shouted = QDir::toNativeSeparators(home.path().toUpper());
    EXPECT_EQ(platform::programFolderHolding(shouted + QStringLiteral("\\MODEL\\office.key")), home.path());
    EXPECT_EQ(platform::programFolderHolding(shouted + QStringLiteral("\\NEW\\office.key")), home.path());
}

TEST(ProgramFolderOnWindows, TheSystemFolderIsInProgramData) {
    const ScopedEnvironment programData("ProgramData", QStringLiteral("E:\\Data\\"));
    EXPECT_EQ(platform::systemFolder(), QStringLiteral("E:/Data/Qinglan"));
    EXPECT_TRUE(platform::programFolderRule().contains(QStringLiteral("E:\\Data\\Qinglan")))
        << platform::programFolderRule().toStdString();
}

// Where Model\Temp cannot be used, the pictures go to the user's own %LOCALAPPDATA%\Qinglan\Temp.
TEST(ProgramFolderOnWindows, TemporaryPicturesFallBackToLocalAppData) {
    QTemporaryDir local;
    const ScopedEnvironment localAppData("LOCALAPPDATA", QDir::toNativeSeparators(local.path()));
    EXPECT_EQ(platform::userTemporaryFolder(), local.path() + QStringLiteral("/Qinglan/Temp"));

    QTemporaryDir home;
    QFile blocker(home.path() + QStringLiteral("/Model"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly)); // a file where Model\ should be
    blocker.close();
    const ScopedEnvironment qinglanHome("QINGLAN_HOME", home.path());
    EXPECT_EQ(platform::temporaryFolder(), local.path() + QStringLiteral("/Qinglan/Temp"));
    EXPECT_TRUE(QDir(local.path() + QStringLiteral("/Qinglan/Temp")).exists());
}

} // namespace
