// Recordset::ForEachRow on every engine: the rows of a query of any length, handed over a batch at a
// time, as Open reads them; other statements on the connection while it runs and after it stopped.
#include "tests/ado/EngineFixture.h"
#include "tests/common/QStringPrinter.h"

namespace {

using adotest::Engine;

class StreamedRows : public adotest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        execute(QStringLiteral("create table t (id integer primary key, name nvarchar(20), photo image)"));
        connection.BeginTrans();
        for (int id = 1; id <= Rows; ++id)
            execute(QStringLiteral("insert into t (id, name, photo) values (?, ?, ?)"),
                    {id, id % 3 == 0 ? QVariant() : QVariant(QStringLiteral("名%1").arg(id)),
                     QByteArray(id % 5, char(id))});
        connection.CommitTrans();
    }

    // Each row as text: id, name (or "Null"), photo size, id * 2 (an expression without a declared type).
    static QString rowText(const ado::Recordset& rs) {
        const QVariant name = rs.Fields(1).Value();
        return QStringLiteral("%1 %2 %3 %4")
            .arg(rs.Fields(0).Value().toLongLong())
            .arg(name.isNull() ? QStringLiteral("Null") : name.toString())
            .arg(rs.Fields(2).Value().toByteArray().size())
            .arg(rs.Fields(3).Value().toLongLong());
    }

    static constexpr int Rows = 300;
    const QString query = QStringLiteral("select id, name, photo, id * 2 as twice from t order by id");
};

TEST_P(StreamedRows, GivesEveryRowInOrderAsOpenReadsThem) {
    QStringList opened;
    for (auto rs = open(query); !rs->Eof(); rs->MoveNext())
        opened << rowText(*rs);
    ASSERT_EQ(opened.size(), Rows);
    for (const qint64 batch : {qint64(1), qint64(7), qint64(Rows), qint64(Rows + 1)}) {
        QStringList streamed;
        ado::Recordset rs;
        rs.ForEachRow(query, connection, {}, batch,
                      [&](const ado::Recordset& row) { streamed << rowText(row); });
        EXPECT_EQ(streamed, opened) << "batches of " << batch;
        EXPECT_EQ(rs.State(), ado::adStateClosed);
    }
}

TEST_P(StreamedRows, OtherStatementsRunBetweenTheRows) {
    qint64 sum = 0;
    int rows = 0;
    ado::Recordset().ForEachRow(QStringLiteral("select id from t where id <= ? order by id"), connection,
                                {10}, 3, [&](const ado::Recordset& rs) {
                                    auto name = open(QStringLiteral("select id from t where id = ?"),
                                                     {rs.Fields(0).Value().toLongLong() + 100});
                                    sum += name->Fields(0).Value().toLongLong();
                                    ++rows;
                                });
    EXPECT_EQ(rows, 10);
    EXPECT_EQ(sum, 55 + 10 * 100);
}

TEST_P(StreamedRows, AStopInTheMiddleLeavesTheConnectionUsable) {
    struct Stop {};
    int seen = 0;
    EXPECT_THROW(ado::Recordset().ForEachRow(query, connection, {}, 4,
                                             [&](const ado::Recordset&) {
                                                 if (++seen == 10)
                                                     throw Stop{};
                                             }),
                 Stop);
    EXPECT_EQ(seen, 10);
    execute(QStringLiteral("update t set name = ? where id = 1"), {QStringLiteral("改")});
    EXPECT_EQ(open(QStringLiteral("select name from t where id = 1"))->Fields(0).Value().toString(),
              QStringLiteral("改"));
    int again = 0;
    ado::Recordset().ForEachRow(query, connection, {}, 4, [&](const ado::Recordset&) { ++again; });
    EXPECT_EQ(again, Rows);
}

TEST_P(StreamedRows, NoRowsCallsNothingAndAFaultyStatementFails) {
    int rows = 0;
    ado::Recordset().ForEachRow(QStringLiteral("select id from t where id < 0"), connection, {}, 8,
                                [&](const ado::Recordset&) { ++rows; });
    EXPECT_EQ(rows, 0);
    EXPECT_NE(adotest::description([&] {
                  ado::Recordset().ForEachRow(QStringLiteral("select nothing from t"), connection, {}, 8,
                                              [&](const ado::Recordset&) { ++rows; });
              }),
              adotest::noFailure());
    EXPECT_EQ(rows, 0);
}

// The rows before a row whose value fails to compute reach the caller before that failure: they are
// handed over as the engine reads them, not after the whole result was read.
TEST_P(StreamedRows, RowsBeforeAFaultyRowArriveBeforeItsFailure) {
    // Row 250's value fails: SQLite's abs() of the smallest integer, PostgreSQL's division by zero.
    const QString faulty = GetParam() == Engine::Server
                               ? QStringLiteral("1 / (id - 250)")
                               : QStringLiteral("abs(case when id = 250 then -9223372036854775807 - 1 "
                                                "else id end)");
    QList<qlonglong> seen;
    const QString failure = adotest::description([&] {
        ado::Recordset().ForEachRow(
            QStringLiteral("select id, %1 from t order by id").arg(faulty), connection, {}, 10,
            [&](const ado::Recordset& rs) { seen.append(rs.Fields(0).Value().toLongLong()); });
    });
    EXPECT_NE(failure, adotest::noFailure());
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_LT(seen.size(), 250);
    for (qsizetype i = 0; i < seen.size(); ++i)
        ASSERT_EQ(seen[i], i + 1);
    EXPECT_EQ(open(QStringLiteral("select count(*) from t"))->Fields(0).Value().toLongLong(), Rows);
}

// A change made between the rows is stored at once, as every statement outside a transaction is: another
// connection sees it while the rows are still coming, and it stays when the caller stops half-way.
TEST_P(StreamedRows, AChangeBetweenTheRowsIsStoredAtOnce) {
    ado::Connection other;
    openAnother(other);
    const auto nameSeenElsewhere = [&] {
        ado::Recordset rs;
        rs.Open(QStringLiteral("select name from t where id = 1"), other);
        return rs.Fields(0).Value().toString();
    };
    struct Stop {};
    QString seenWhileStreaming;
    EXPECT_THROW(ado::Recordset().ForEachRow(query, connection, {}, 4,
                                             [&](const ado::Recordset& rs) {
                                                 const qlonglong id = rs.Fields(0).Value().toLongLong();
                                                 if (id == 5)
                                                     execute(
                                                         QStringLiteral("update t set name = ? where id = 1"),
                                                         {QStringLiteral("中途")});
                                                 if (id == 9)
                                                     seenWhileStreaming = nameSeenElsewhere();
                                                 if (id == 10)
                                                     throw Stop{};
                                             }),
                 Stop);
    EXPECT_EQ(seenWhileStreaming, QStringLiteral("中途"));
    EXPECT_EQ(nameSeenElsewhere(), QStringLiteral("中途"));
}

INSTANTIATE_TEST_SUITE_P(Engines, StreamedRows, adotest::engines(), adotest::engineName);

} // namespace
