// qinglan-admin init-db --demo killed at each of its statements in turn, on a real SQLite file: the
// database then holds either nothing or everything, and init-db run again completes it. The program is
// the built one; the preloaded KillAtStep library sends it SIGKILL before its Nth SQLite step.
#include "tests/admin/AdminProcess.h"
#include "tests/common/RegistrationFixture.h"

#include <QStringList>

using testsupport::RegistrationFixture;

namespace {

// What the database holds: every table, index and trigger by name, and each table's number of rows.
QString contents(RegistrationFixture& fixture) {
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

AdminRun initDb(RegistrationFixture& fixture) {
    return runAdmin(fixture.home().path(), {QStringLiteral("init-db"), QStringLiteral("--demo")});
}

// init-db with the kill library preloaded, killed before its `step`th SQLite step (when it gets there).
AdminRun initDbKilledAt(RegistrationFixture& fixture, int step) {
    qputenv("LD_PRELOAD", QINGLAN_KILL_AT_STEP_LIBRARY);
    qputenv("QINGLAN_TEST_KILL_AT_STEP", QByteArray::number(step));
    const AdminRun run = initDb(fixture);
    qunsetenv("LD_PRELOAD");
    qunsetenv("QINGLAN_TEST_KILL_AT_STEP");
    return run;
}

TEST(InitDbKilled, LeavesNothingOrEverythingAtEveryStatementAndCompletesWhenRunAgain) {
    RegistrationFixture whole(RegistrationFixture::Data::NoTables);
    const QString empty = contents(whole);
    ASSERT_EQ(empty, QString());
    const AdminRun made = initDb(whole);
    ASSERT_EQ(made.exitCode, 0) << made;
    const QString complete = contents(whole);
    ASSERT_TRUE(complete.contains(QStringLiteral("table 考场 rows=3"))) << complete.toStdString();
    ASSERT_TRUE(complete.contains(QStringLiteral("index 考场_考场号"))) << complete.toStdString();

    int killed = 0;
    bool finished = false;
    for (int step = 1; step <= 1000 && !finished; ++step) {
        SCOPED_TRACE(testing::Message() << "killed before SQLite step " << step);
        RegistrationFixture fixture(RegistrationFixture::Data::NoTables);
        const AdminRun run = initDbKilledAt(fixture, step);
        if (run.exitCode == 0) {
            finished = true; // it ran to its end before reaching this step
        } else {
            ASSERT_EQ(run.exitCode, -1) << run; // killed, not failed
            ++killed;
        }
        const QString left = contents(fixture);
        EXPECT_TRUE(left == empty || left == complete) << left.toStdString();
        if (finished) {
            EXPECT_EQ(left, complete);
        }

        const AdminRun again = initDb(fixture);
        ASSERT_EQ(again.exitCode, 0) << again;
        EXPECT_EQ(contents(fixture), complete);
    }
    EXPECT_TRUE(finished);
    // Every statement of the tables' script and of the demonstration exam is a point where it was killed.
    EXPECT_GT(killed, 50);
}

} // namespace
