#include "platform/ProgramFolder.h"
#include "tests/common/TempHome.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(ProgramFolder, TemporaryFolderFollowsQinglanHome) {
    testsupport::TempHome home;
    EXPECT_EQ(platform::programFolder(), home.path());
    EXPECT_EQ(platform::temporaryFolder(), home.file(QStringLiteral("Model/Temp")));
}

TEST(ProgramFolder, BuildTreeUsesTheExecutablesFolder) {
    const bool hadHome = qEnvironmentVariableIsSet("QINGLAN_HOME");
    const QByteArray previous = qgetenv("QINGLAN_HOME");
    qunsetenv("QINGLAN_HOME");
    const QString executable = QDir::fromNativeSeparators(QCoreApplication::applicationDirPath());
    EXPECT_FALSE(platform::isInstalledProgram(executable));
    EXPECT_EQ(platform::programFolder(), executable);
    EXPECT_EQ(platform::temporaryFolder(), executable + QStringLiteral("/Model/Temp"));
    if (hadHome)
        qputenv("QINGLAN_HOME", previous);
}

} // namespace
