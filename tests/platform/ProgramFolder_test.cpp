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

// A path is held by the program folder, or by the executable's own, wherever below it and whether
// its folders exist yet or not; a path beside either, or under a folder whose name only begins like
// one, is held by neither.
TEST(ProgramFolder, APathIsHeldByTheFolderAboveItExistingOrNot) {
    testsupport::TempHome home;
    const QString executable = QDir::fromNativeSeparators(QCoreApplication::applicationDirPath());
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QDir().mkpath(home.file(QStringLiteral("Model/keys"))));
    const struct {
        QString path;
        QString holder;
    } cases[] = {
        {home.file(QStringLiteral("Model/office.key")), home.path()},
        {home.file(QStringLiteral("Model/keys")), home.path()},
        {home.file(QStringLiteral("office.key")), home.path()},
        {home.file(QStringLiteral("not/made/yet/office.key")), home.path()},
        {home.file(QStringLiteral("Model/../office.key")), home.path()},
        {home.path(), home.path()},
        {executable + QStringLiteral("/office.key"), executable},
        {executable + QStringLiteral("/not/made/yet/office.key"), executable},
        {home.path() + QStringLiteral("-old/office.key"), QString()},
        {home.file(QStringLiteral("../office.key")), QString()},
        {elsewhere.filePath(QStringLiteral("office.key")), QString()},
        {elsewhere.filePath(QStringLiteral("not/made/yet/office.key")), QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::programFolderHolding(c.path), c.holder) << c.path.toStdString();
}

} // namespace
