// qinglan-admin init-db --demo killed at each of its statements in turn, on a real SQLite file: the
// database then holds either nothing or everything, and init-db run again completes it. The program is
// the built one; the preloaded KillAtStep library sends it SIGKILL before its Nth SQLite step.
#include "tests/admin/InitDbRuns.h"
#include "tests/common/RegistrationFixture.h"

using testsupport::RegistrationFixture;

namespace {

using admintest::contents;
using admintest::initDb;
using admintest::initDbKilledAt;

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
