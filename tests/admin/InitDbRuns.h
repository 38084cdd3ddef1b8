#pragma once

// qinglan-admin init-db --demo run on a fixture's database, whole or killed at one of its statements,
// and what the database holds afterwards. The program is the built one; the preloaded KillAtStep
// library sends it SIGKILL before its Nth SQLite step.
#include "tests/admin/AdminProcess.h"
#include "tests/common/RegistrationFixture.h"

#include <QStringList>

namespace admintest {

using testsupport::RegistrationFixture;

// What the database holds: every table, index and trigger by name, and each table's number of rows.
inline QString contents(RegistrationFixture& fixture) {
    QStringList parts;
    const int objects = fixture.value(QStringLiteral("SELECT count(*) FROM sqlite_master")).toInt();
    for (int i = 0; i < objects; ++i) {
        const QString type =
            fixture
                .value(QStringLiteral("SELECT type FROM sqlite_master ORDER BY name LIMIT 1 OFFSET ?"), {i})
                .toString();
        const QString name =
            fixture
                .value(QStringLiteral("SELECT name FROM sqlite_master ORDER BY name LIMIT 1 OFFSET ?"), {i})
                .toString();
        QString part = type + u' ' + name;
        if (type == QStringLiteral("table"))
            part += QStringLiteral(" rows=") +
                    fixture.value(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(name)).toString();
        parts << part;
    }
    return parts.join(u'\n');
}

inline AdminRun initDb(RegistrationFixture& fixture) {
    return runAdmin(fixture.home().path(), {QStringLiteral("init-db"), QStringLiteral("--demo")});
}

// init-db with the kill library preloaded, killed before its `step`th SQLite step (when it gets there).
inline AdminRun initDbKilledAt(RegistrationFixture& fixture, int step) {
    qputenv("LD_PRELOAD", QINGLAN_KILL_AT_STEP_LIBRARY);
    qputenv("QINGLAN_TEST_KILL_AT_STEP", QByteArray::number(step));
    const AdminRun run = initDb(fixture);
    qunsetenv("LD_PRELOAD");
    qunsetenv("QINGLAN_TEST_KILL_AT_STEP");
    return run;
}

} // namespace admintest
