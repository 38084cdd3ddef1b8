#include "platform/ProgramFolder.h"
#include "tests/common/TempHome.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// An installation is told by its share/qinglan folder beside bin/; a bin/ alone, or a file where the
// folder should be, is no installation.
TEST(ProgramFolder, InstalledProgramIsToldByItsDataFolder) {
    QTemporaryDir prefix;
    const QDir root(prefix.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("usr/bin")));
    const QString bin = root.filePath(QStringLiteral("usr/bin"));
    EXPECT_FALSE(platform::isInstalledProgram(bin));
    ASSERT_TRUE(root.mkpath(QStringLiteral("usr/share")));
    QFile file(root.filePath(QStringLiteral("usr/share/qinglan")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_FALSE(platform::isInstalledProgram(bin));
    ASSERT_TRUE(file.remove());
    ASSERT_TRUE(root.mkpath(QStringLiteral("usr/share/qinglan")));
    EXPECT_TRUE(platform::isInstalledProgram(bin));
}

// A path through a symbolic link to the program folder is held by it, as the system resolves it.
TEST(ProgramFolder, APathThroughALinkIsHeldByTheFolderItLeadsTo) {
    testsupport::TempHome home;
    QTemporaryDir elsewhere;
    const QString link = elsewhere.filePath(QStringLiteral("link"));
    ASSERT_TRUE(QFile::link(home.file(QStringLiteral("Model")), link));
    EXPECT_EQ(platform::programFolderHolding(link + QStringLiteral("/office.key")), home.path());
    EXPECT_EQ(platform::programFolderHolding(link + QStringLiteral("/not/made/yet/office.key")), home.path());
}

} // namespace
