// The client's transaction on a real SQLite file: stored on commit, nothing left behind otherwise,
// a failed commit included, and one at a time.
#include "db/Transaction.h"
#include "tests/db/DbOperCoreFixture.h"

namespace dbcore {

class ClientTransaction : public DbOperCoreTest {};

INSTANTIATE_TEST_SUITE_P(Sqlite, ClientTransaction, testing::Values(Engine::Embedded), engineName);

TEST_P(ClientTransaction, StoresOnCommitAndRollsBackWhenItEndsWithoutOne) {
    {
        db::Transaction kept(db, true);
        ASSERT_TRUE(kept.begun());
        ASSERT_TRUE(exec(u"insert into 人员 (编号, 姓名) values (1, '甲')"_s));
        EXPECT_TRUE(kept.commit(true));
        EXPECT_FALSE(kept.commit(true)); // nothing left to commit
    }
    {
        db::Transaction dropped(db, true);
        ASSERT_TRUE(dropped.begun());
        ASSERT_TRUE(exec(u"insert into 人员 (编号, 姓名) values (2, '乙')"_s));
    }
    EXPECT_EQ(rowCount(u"人员"_s), 1);

    // One at a time: a second one inside the first does not begin and leaves the first to its commit.
    {
        db::Transaction outer(db, true);
        ASSERT_TRUE(exec(u"insert into 人员 (编号, 姓名) values (3, '丙')"_s));
        {
            db::Transaction inner(db, false);
            EXPECT_FALSE(inner.begun());
            EXPECT_FALSE(inner.commit(false));
        }
        EXPECT_TRUE(outer.commit(true));
    }
    EXPECT_EQ(rowCount(u"人员"_s), 2);
    EXPECT_EQ(boxes.count(), 0) << lastBox().toStdString();
}

TEST_P(ClientTransaction, AFailedCommitShowsTheBoxAndLeavesNothing) {
    // A deferred foreign key is checked only when the transaction commits.
    db.Connection().Execute(u"pragma foreign_keys = on"_s);
    ASSERT_TRUE(exec(u"create table 借阅 (编号 int primary key, 人员 int references 人员(编号) "
                     u"deferrable initially deferred)"_s));
    {
        db::Transaction transaction(db, true);
        ASSERT_TRUE(transaction.begun());
        ASSERT_TRUE(exec(u"insert into 借阅 (编号, 人员) values (1, 99)"_s));
        EXPECT_FALSE(transaction.commit(true));
        expectOneErrorBox();
    }
    EXPECT_EQ(rowCount(u"借阅"_s), 0);
    // The connection is free again for the next one.
    db::Transaction next(db, true);
    EXPECT_TRUE(next.begun());
    EXPECT_TRUE(next.commit(true));
}

} // namespace dbcore
