#pragma once

#include "tests/common/ConsoleText.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// One run of the built qinglan-admin as a process.
struct AdminRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// Runs qinglan-admin with `--home home` and `words`, feeding `input` to its standard input; through
// `wrapper` when one is given (a command that runs the program and arguments after it).
inline AdminRun runAdmin(const QString& home, const QStringList& words, const QByteArray& input = {},
                         const QStringList& wrapper = {}) {
    QStringList command = wrapper;
    command << QStringLiteral(QINGLAN_BINARY_DIR "/qinglan-admin") << QStringLiteral("--home") << home
            << words;
    QProcess process;
    process.setProgram(command.takeFirst());
    process.setArguments(command);
    process.start();
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "qinglan-admin did not start: " << process.errorString().toStdString();
        return {};
    }
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << "qinglan-admin did not finish";
        return {};
    }
    AdminRun run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = testsupport::consoleText(process.readAllStandardOutput());
    run.err = testsupport::consoleText(process.readAllStandardError());
    return run;
}

inline std::ostream& operator<<(std::ostream& os, const AdminRun& run) {
    return os << "exit " << run.exitCode << "\nstdout: " << run.out.toStdString()
              << "\nstderr: " << run.err.toStdString();
}
