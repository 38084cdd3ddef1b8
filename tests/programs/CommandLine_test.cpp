// The built programs' --version and --help, run as processes without any display.
#include "tests/common/ConsoleText.h"
#include "tests/common/TempHome.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs a built program with no display at all: no X11 or Wayland display, no platform chosen.
ProgramRun runWithoutDisplay(const QString& program, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QINGLAN_BINARY_DIR "/") + program, arguments);
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish";
        return {};
    }
    ProgramRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = testsupport::consoleText(process.readAllStandardOutput());
    run.err = testsupport::consoleText(process.readAllStandardError());
    return run;
}

TEST(CommandLine, VersionOfEveryProgram) {
    for (const char* name : {"qinglan", "qinglan-admin", "qinglan-office"}) {
        const QString program = QString::fromLatin1(name);
        const ProgramRun run = runWithoutDisplay(program, {QStringLiteral("--version")});
        EXPECT_EQ(run.exitCode, 0) << program.toStdString() << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, program + QStringLiteral(" " QINGLAN_VERSION "\n"));
    }
}

TEST(CommandLine, ClientHelpNamesTheProgramFolderAndTheSettings) {
    testsupport::TempHome home;
    const ProgramRun run = runWithoutDisplay(QStringLiteral("qinglan"), {QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("青岚 " QINGLAN_VERSION))) << run.out.toStdString();
    EXPECT_TRUE(
        run.out.contains(QStringLiteral("现在使用：") + QDir::toNativeSeparators(home.path()) + u'\n'))
        << run.out.toStdString();
    for (const char* name : {"QINGLAN_HOME", "Model/Config.ini", "QINGLAN_CONFIG_KEY", "QINGLAN_ODBC_DRIVER",
                             "QINGLAN_TDS_VERSION", "QINGLAN_CODEPAGE", "QINGLAN_PRINTER"})
        EXPECT_TRUE(run.out.contains(QString::fromLatin1(name))) << name;
}

TEST(CommandLine, AdminHelpMentionsVersion) {
    const ProgramRun run = runWithoutDisplay(QStringLiteral("qinglan-admin"), {QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("--version"))) << run.out.toStdString();
}

TEST(CommandLine, OfficeHelpNamesItsLoginAndItsKey) {
    testsupport::TempHome home;
    const ProgramRun run = runWithoutDisplay(QStringLiteral("qinglan-office"), {QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("现在使用：") + home.path() + u'\n'))
        << run.out.toStdString();
    for (const char* name : {"Model/Office.ini", "Model/Config.ini", "QINGLAN_OFFICE_KEY", "QINGLAN_PRINTER"})
        EXPECT_TRUE(run.out.contains(QString::fromLatin1(name))) << name;
}

} // namespace
