#pragma once

// A program folder with Model/Config.ini and the embedded demonstration database, made by qinglan-admin
// (the path of the built tool is the compile definition QINGLAN_ADMIN), and removed at the end.
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

struct DemoHome {
    QTemporaryDir dir;
    bool ready = false;

    DemoHome() {
        const QString admin = QStringLiteral(QINGLAN_ADMIN);
        const QStringList home = {QStringLiteral("--home"), dir.path()};
        QProcess config;
        config.start(admin, home + QStringList{"config", "--server", "sqlite:Model/exam.db", "--login",
                                               "demo", "--database", "exam"});
        config.closeWriteChannel();
        QProcess init;
        ready = config.waitForFinished() && config.exitCode() == 0 &&
                (init.start(admin, home + QStringList{"init-db", "--demo"}), init.waitForFinished()) &&
                init.exitCode() == 0;
    }
};
