// The office's transactions on every engine: a change is kept only when committed, and a failed
// statement inside leaves the connection usable.
#include "office/Transaction.h"
#include "tests/ado/EngineFixture.h"

namespace {

class Transaction : public adotest::EngineTest {
protected:
    qlonglong rows() {
        ado::RecordsetPtr rs = open(QStringLiteral("SELECT count(*) FROM t"));
        return rs->Fields(0).Value().toLongLong();
    }
};

TEST_P(Transaction, KeepsOnlyWhatIsCommitted) {
    execute(QStringLiteral("CREATE TABLE t (x int NOT NULL PRIMARY KEY)"));
    {
        office::Transaction transaction(connection);
        connection.Execute(QStringLiteral("INSERT INTO t (x) VALUES (1)"));
    } // ended without commit: rolled back
    EXPECT_EQ(rows(), 0);
    {
        office::Transaction transaction(connection);
        connection.Execute(QStringLiteral("INSERT INTO t (x) VALUES (2)"));
        EXPECT_NE(
            adotest::description([&] { connection.Execute(QStringLiteral("INSERT INTO t (x) VALUES (2)")); }),
            adotest::noFailure());
    } // a statement failed inside: the whole transaction goes
    EXPECT_EQ(rows(), 0);
    {
        office::Transaction transaction(connection);
        connection.Execute(QStringLiteral("INSERT INTO t (x) VALUES (3)"));
        transaction.commit();
    }
    EXPECT_EQ(rows(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, Transaction, adotest::engines(), adotest::engineName);

} // namespace
