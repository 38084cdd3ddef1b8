// qinglan-admin init-db --demo killed at each of its statements in turn on a real SQLite file whose
// photos are still in the rows of 考生: it leaves the old file as it was, or the photos moved into
// 考生照片 as a whole run moves them.
#include "tests/admin/InitDbRuns.h"
#include "tests/admin/OlderDatabase.h"

namespace {

using admintest::contents;
using admintest::initDb;
using admintest::initDbKilledAt;

TEST(PhotoTableKilled, LeavesTheOldFileOrTheMovedOneAtEveryStatement) {
    admintest::OlderDatabase whole;
    const QString old = contents(whole.fixture);
    ASSERT_TRUE(old.contains(QStringLiteral("table 考生 rows=2"))) << old.toStdString();
    const AdminRun made = initDb(whole.fixture);
    ASSERT_EQ(made.exitCode, 0) << made;
    const QString moved = contents(whole.fixture);
    ASSERT_TRUE(moved.contains(QStringLiteral("table 考生照片 rows=1"))) << moved.toStdString();

    int killed = 0;
    bool finished = false;
    for (int step = 1; step <= 1000 && !finished; ++step) {
        SCOPED_TRACE(testing::Message() << "killed before SQLite step " << step);
        admintest::OlderDatabase older;
        const AdminRun run = initDbKilledAt(older.fixture, step);
        if (run.exitCode == 0) {
            finished = true;
        } else {
            ASSERT_EQ(run.exitCode, -1) << run;
            ++killed;
        }
        const QString left = contents(older.fixture);
        EXPECT_TRUE(left == old || left == moved) << left.toStdString();
        EXPECT_EQ(left == moved, finished);
    }
    EXPECT_TRUE(finished);
    EXPECT_GT(killed, 50);
}

} // namespace
