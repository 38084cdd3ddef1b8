// The built programs' --version and --help, run as processes without any display.
#include "tests/common/ConsoleText.h"
#include "tests/common/TempHome.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>
#include <vector>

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

const char* const Programs[] = {"qinglan", "qinglan-admin", "qinglan-office"};

TEST(CommandLine, VersionAndHelpOfEveryProgramInBothSpellings) {
    for (const char* name : Programs) {
        const QString program = QString::fromLatin1(name);
        for (const char* word : {"--version", "-v"}) {
            const ProgramRun run = runWithoutDisplay(program, {QString::fromLatin1(word)});
            EXPECT_EQ(run.exitCode, 0) << name << ' ' << word << ": " << run.err.toStdString();
            EXPECT_EQ(run.out, program + QStringLiteral(" " QINGLAN_VERSION "\n"));
        }
        const ProgramRun help = runWithoutDisplay(program, {QStringLiteral("-h")});
        EXPECT_EQ(help.exitCode, 0) << name << ": " << help.err.toStdString();
        EXPECT_EQ(help.out, runWithoutDisplay(program, {QStringLiteral("--help")}).out) << name;
        EXPECT_TRUE(help.out.contains(QStringLiteral("用法：") + program)) << help.out.toStdString();
    }
}

// Words a program does not know are answered with the usage on the error stream, never by the window
// toolkit's abort for want of a display.
TEST(CommandLine, AnUnknownArgumentGetsTheUsageWithoutADisplay) {
    for (const char* name : {"qinglan", "qinglan-office"}) {
        const QString program = QString::fromLatin1(name);
        for (const char* word : {"--bogus", "-x", "extra"}) {
            const ProgramRun run = runWithoutDisplay(
                program, {QStringLiteral("-platform"), QStringLiteral("xcb"), QString::fromLatin1(word)});
            EXPECT_EQ(run.exitCode, 2) << name << ' ' << word << ": " << run.err.toStdString();
            EXPECT_EQ(run.err, QStringLiteral("%1: 未知的参数：%2\n用法：%1 [-h | --help] [-v | --version]\n")
                                   .arg(program, QString::fromLatin1(word)));
            EXPECT_EQ(run.out, QString());
        }
    }
    const ProgramRun admin = runWithoutDisplay(QStringLiteral("qinglan-admin"), {QStringLiteral("--bogus")});
    EXPECT_EQ(admin.exitCode, 2);
    EXPECT_TRUE(admin.err.startsWith(QStringLiteral("qinglan-admin: 未知的命令：--bogus\n用法：")))
        << admin.err.toStdString();
}

// The client and the reviewer's window look for Model/ by one rule, and both say so.
TEST(CommandLine, ClientAndOfficeTellTheSameFolderRule) {
    const auto ruleOf = [](const char* program) {
        const QString help = runWithoutDisplay(QString::fromLatin1(program), {QStringLiteral("--help")}).out;
        const qsizetype at = help.indexOf(QStringLiteral("\n程序目录："));
        return at < 0 ? QString() : help.mid(at + 1, help.indexOf(u'\n', at + 1) - at - 1);
    };
    const QString rule = ruleOf("qinglan");
    EXPECT_TRUE(rule.startsWith(QStringLiteral("程序目录：环境变量 QINGLAN_HOME"))) << rule.toStdString();
    EXPECT_EQ(ruleOf("qinglan-office"), rule);
}

// Each program's help names the folder it uses now and the files in it, and the settings it reads,
// with the system's own separators (backslashes on Windows), as every other message does.
TEST(CommandLine, HelpNamesTheProgramFolderItsFilesAndTheSettingsNatively) {
    testsupport::TempHome home;
    const struct {
        const char* program;
        std::vector<const char*> paths;
        std::vector<const char*> settings;
    } cases[] = {
        {"qinglan",
         {"Model/Config.ini", "Model/Settings.ini"},
         {"QINGLAN_HOME", "QINGLAN_CONFIG_KEY", "QINGLAN_ODBC_DRIVER", "QINGLAN_TDS_VERSION",
          "QINGLAN_CODEPAGE", "QINGLAN_PRINTER"}},
        {"qinglan-office",
         {"Model/Office.ini", "Model/Config.ini"},
         {"QINGLAN_HOME", "QINGLAN_OFFICE_KEY", "QINGLAN_PRINTER"}},
    };
    for (const auto& c : cases) {
        const ProgramRun run = runWithoutDisplay(QString::fromLatin1(c.program), {QStringLiteral("--help")});
        EXPECT_EQ(run.exitCode, 0) << c.program << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.startsWith(QStringLiteral("青岚 " QINGLAN_VERSION))) << run.out.toStdString();
        EXPECT_TRUE(
            run.out.contains(QStringLiteral("现在使用：") + QDir::toNativeSeparators(home.path()) + u'\n'))
            << run.out.toStdString();
        for (const char* path : c.paths)
            EXPECT_TRUE(run.out.contains(QDir::toNativeSeparators(QString::fromLatin1(path))))
                << c.program << ": " << path;
        for (const char* name : c.settings)
            EXPECT_TRUE(run.out.contains(QString::fromLatin1(name))) << c.program << ": " << name;
        if (QDir::separator() != u'/') {
            EXPECT_FALSE(run.out.contains(QStringLiteral("Model/"))) << run.out.toStdString();
        }
    }
}

TEST(CommandLine, AdminHelpMentionsVersion) {
    const ProgramRun run = runWithoutDisplay(QStringLiteral("qinglan-admin"), {QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.out.contains(QStringLiteral("--version"))) << run.out.toStdString();
}

} // namespace
