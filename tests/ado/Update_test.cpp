/*
 * Checks how field changes made in a recordset reach the table. Setting a field or appending
 * chunks leaves the change pending; Update, or a move to another row, stores it in the row found
 * by primary key or, without one, by the values read, and CancelUpdate drops it. Tests that expect
 * a store read the table back with a second query, so that the recordset's own copy proves
 * nothing. The suite is repeated for the engines that adotest::engines() gives.
 */
#include "tests/ado/EngineFixture.h"

#include <QStringList>

using adotest::description;
using adotest::EngineTest;

namespace {

class Update : public EngineTest {
protected:
    // SQL texts seen by the observer, in the order they ran; stays empty until observe() is
    // called.
    QStringList statements;

    // Called after the tables are filled, so that only what Update sends is recorded and the list
    // can be checked for an exact count.
    void observe() {
        connection.setStatementObserver([this](const QString& statement) { statements.append(statement); });
    }
    // One string per row, cells joined by '|': a row of 1, Null and 'changed' gives
    // "1|NULL|changed". An empty result gives an empty list. Row order is the query's own, so a
    // query whose rows differ needs an "order by" to be comparable.
    QStringList rows(const QString& sql) {
        QStringList result;
        const auto rs = open(sql);
        for (; !rs->Eof(); rs->MoveNext()) {
            QStringList cells;
            // Null is asked for first because its toString() would be empty, the same as that of
            // an empty text.
            for (int i = 0; i < rs->FieldCount(); ++i)
                cells.append(rs->Fields(i).IsNull() ? QStringLiteral("NULL")
                                                    : rs->Fields(i).Value().toString());
            result.append(cells.join(u'|'));
        }
        return result;
    }
};

TEST_P(Update, StoresChangedFieldsOfTheRowFoundByPrimaryKey) {
    execute(QStringLiteral(
        "create table 考生 (身份证号码 nvarchar(18) primary key, 姓名 nvarchar(40), 照片 image, 审核 bit)"));
    execute(QStringLiteral("insert into 考生 values ('110', '甲', null, 0), ('220', '乙', null, 0)"));
    const auto rs =
        open(QStringLiteral("select 身份证号码, 姓名, 照片, 审核 from 考生 where 身份证号码 = '220'"));
    // Pasted into a quoted literal, this text would end it and add a statement of its own; it has
    // to arrive as a plain name.
    rs->Fields(QStringLiteral("姓名")).setValue(QStringLiteral("丙'); drop table 考生; --"));
    rs->Fields(QStringLiteral("照片")).AppendChunk(QByteArray("\x89PNG", 4));
    rs->Fields(QStringLiteral("审核")).setValue(true);
    observe();
    rs->Update();
    // Three changed fields make one UPDATE, not one statement each.
    ASSERT_EQ(statements.size(), 1);
    EXPECT_TRUE(statements[0].startsWith(QStringLiteral("UPDATE ")));
    EXPECT_FALSE(statements[0].contains(QStringLiteral("drop table"))); // values travel as parameters
    // The key was not changed, so its name is expected here as the condition that finds the row.
    EXPECT_TRUE(statements[0].contains(QStringLiteral("身份证号码")));

    // Row 110 must be as it was inserted: the condition hits row 220 alone.
    EXPECT_EQ(
        rows(QStringLiteral("select 身份证号码, 姓名, 审核 from 考生 order by 身份证号码")),
        (QStringList{QStringLiteral("110|甲|False"), QStringLiteral("220|丙'); drop table 考生; --|True")}));
    // Compared as bytes, not through rows(): toString() reads bytes as UTF-8, where 0x89 cannot
    // stand at the start of a character and would be lost.
    const auto photo = open(QStringLiteral("select 照片 from 考生 where 身份证号码 = '220'"));
    EXPECT_EQ(photo->Fields(0).Value().toByteArray(), QByteArray("\x89PNG", 4));

    // The stored values are the new originals: a second change finds the row again.
    rs->Fields(QStringLiteral("姓名")).setValue(QStringLiteral("丁"));
    rs->Update();
    EXPECT_EQ(rows(QStringLiteral("select 姓名 from 考生 where 身份证号码 = '220'")),
              QStringList{QStringLiteral("丁")});
}

TEST_P(Update, FindsTheRowByOriginalValuesWithoutPrimaryKey) {
    execute(QStringLiteral("create table t (a int, b nvarchar(10), c nvarchar(10), blob image)"));
    // The two other rows each share all but one value with the row to change: one differs in b,
    // one in a. A condition that left out either column would change two rows, and "b = null"
    // would match none, since Null equals nothing in SQL.
    execute(QStringLiteral(
        "insert into t values (1, null, 'x', x'01'), (1, 'y', 'x', x'01'), (2, null, 'x', x'01')"));
    const auto rs = open(QStringLiteral("select a, b, c, blob from t where a = 1 and b is null"));
    ASSERT_EQ(rs->RecordCount(), 1);
    rs->Fields(QStringLiteral("c")).setValue(QStringLiteral("changed"));
    rs->Fields(QStringLiteral("b")).setValue(QVariant()); // Null stays Null
    rs->Update();
    EXPECT_EQ(
        rows(QStringLiteral("select a, b, c from t order by a, c")),
        (QStringList{QStringLiteral("1|NULL|changed"), QStringLiteral("1|y|x"), QStringLiteral("2|NULL|x")}));
}

TEST_P(Update, FailsWhenNoRowMatchesAnyMore) {
    execute(QStringLiteral("create table keyed (id int primary key, v nvarchar(10))"));
    execute(QStringLiteral("create table loose (v nvarchar(10), w int)"));
    execute(QStringLiteral("insert into keyed values (1, 'old')"));
    execute(QStringLiteral("insert into loose values ('old', 1)"));
    // The row is changed behind the recordset's back. With a key it must be gone to be missed, so
    // it is deleted; without one a different v is enough, since 'old' no longer matches. An UPDATE
    // that hits no row is no error to the engine, so the layer has to report it.
    for (const QString& table : {QStringLiteral("keyed"), QStringLiteral("loose")}) {
        SCOPED_TRACE(table.toStdString());
        const auto rs = open(QStringLiteral("select * from ") + table);
        execute(table == QLatin1String("keyed") ? QStringLiteral("delete from keyed")
                                                : QStringLiteral("update loose set v = 'other'"));
        rs->Fields(QStringLiteral("v")).setValue(QStringLiteral("mine"));
        EXPECT_TRUE(description([&] { rs->Update(); }).startsWith(QStringLiteral("没有找到要更新的记录")));
        // The change stays pending until it is cancelled.
        EXPECT_EQ(rs->Fields(QStringLiteral("v")).Value().toString(), QStringLiteral("mine"));
        rs->CancelUpdate();
        EXPECT_EQ(rs->Fields(QStringLiteral("v")).Value().toString(), QStringLiteral("old"));
    }
    // The failed update has not overwritten the value stored in the meantime.
    EXPECT_EQ(rows(QStringLiteral("select v from loose")), QStringList{QStringLiteral("other")});
}

// A replaced binary value is not kept when the primary key finds the row: CancelUpdate reads it back
// from the table. Without a primary key the value as read is kept. Either way the update finds the row.
TEST_P(Update, ReplacedBinaryValueIsReadBackWhenThePrimaryKeyFindsTheRow) {
    execute(QStringLiteral("create table keyed (id int primary key, b image)"));
    execute(QStringLiteral("create table loose (id int, b image)"));
    for (const QString& table : {QStringLiteral("keyed"), QStringLiteral("loose")}) {
        SCOPED_TRACE(table.toStdString());
        execute(QStringLiteral("insert into ") + table + QLatin1String(" values (1, ?)"),
                {QByteArray("read")});
        const auto rs = open(QStringLiteral("select id, b from ") + table);
        rs->Fields(1).AppendChunk(QByteArray("new"));
        // The table now differs from what the recordset read, which tells the two sources of
        // CancelUpdate apart: "stored since" can only come from the table, "read" only from the
        // recordset.
        execute(QStringLiteral("update ") + table + QLatin1String(" set b = ?"),
                {QByteArray("stored since")});
        rs->CancelUpdate();
        EXPECT_EQ(rs->Fields(1).Value().toByteArray(),
                  table == QLatin1String("keyed") ? QByteArray("stored since") : QByteArray("read"));
        rs->Fields(1).AppendChunk(QByteArray("new"));
        // In the table without a key the stored bytes are "stored since" while the recordset holds
        // "read", and the update still has to match. So the replaced binary column cannot take
        // part in the condition; id alone finds the row.
        rs->Update();
        EXPECT_EQ(rows(QStringLiteral("select id, b from ") + table), QStringList{QStringLiteral("1|new")});
    }
}

// A binary key column keeps its original value: the update finds the row by it.
TEST_P(Update, ChangedBinaryKeyStillFindsTheRow) {
    execute(QStringLiteral("create table t (k varbinary(8) primary key, v int)"));
    execute(QStringLiteral("insert into t values (?, 1), (?, 2)"), {QByteArray("a"), QByteArray("b")});
    const auto rs = open(QStringLiteral("select k, v from t where v = 1"));
    // The row must be looked up by 'a' while 'c' is being written. If the old key were dropped
    // like other replaced binary values, nothing would be left to search by.
    rs->Fields(0).setValue(QByteArray("c"));
    rs->Update();
    EXPECT_EQ(rows(QStringLiteral("select k, v from t order by v")),
              (QStringList{QStringLiteral("c|1"), QStringLiteral("b|2")}));
}

TEST_P(Update, RefusesToGuessBetweenIdenticalRows) {
    execute(QStringLiteral("create table t (v nvarchar(10))"));
    execute(QStringLiteral("insert into t values ('same'), ('same')"));
    const auto rs = open(QStringLiteral("select v from t"));
    rs->Fields(0).setValue(QStringLiteral("one"));
    // With no key, the condition v = 'same' fits both rows. Update has to fail, and neither row
    // may keep the new value.
    EXPECT_NE(description([&] { rs->Update(); }), adotest::noFailure());
    EXPECT_EQ(rows(QStringLiteral("select v from t")),
              (QStringList{QStringLiteral("same"), QStringLiteral("same")}));
}

TEST_P(Update, MovingToAnotherRowStoresThePendingChange) {
    execute(QStringLiteral("create table t (id int primary key, v int)"));
    execute(QStringLiteral("insert into t values (1, 10), (2, 20)"));
    const auto rs = open(QStringLiteral("select id, v from t order by id"));
    rs->Fields(1).setValue(11);
    // No Update is called in this test: leaving row 1 stores 11, and the MoveFirst below, leaving
    // row 2, stores 21. Without that last move the table would still hold 20.
    rs->MoveNext();
    rs->Fields(1).setValue(21);
    rs->MoveFirst();
    EXPECT_EQ(rows(QStringLiteral("select v from t order by id")),
              (QStringList{QStringLiteral("11"), QStringLiteral("21")}));
}

TEST_P(Update, ReadOnlyRecordsetsRefuseChanges) {
    execute(QStringLiteral("create table t (id int primary key, v int)"));
    execute(QStringLiteral("insert into t values (1, 10)"));
    const auto rs = std::make_shared<ado::Recordset>();
    rs->Open(QStringLiteral("select * from t"), connection, ado::adOpenForwardOnly, ado::adLockReadOnly);
    // Each way to change a field is refused at the call itself, not later at Update; ReserveChunks
    // too, though it would alter no value.
    EXPECT_TRUE(description([&] { rs->Fields(1).setValue(2); }).startsWith(QStringLiteral("记录集是只读的")));
    EXPECT_TRUE(
        description([&] { rs->Fields(1).AppendChunk("x"); }).startsWith(QStringLiteral("记录集是只读的")));
    EXPECT_TRUE(
        description([&] { rs->Fields(1).ReserveChunks(8); }).startsWith(QStringLiteral("记录集是只读的")));
    const auto schema = connection.OpenSchema(ado::adSchemaTables);
    EXPECT_NE(description([&] { schema->Fields(0).setValue(QStringLiteral("u")); }), adotest::noFailure());
    EXPECT_EQ(rows(QStringLiteral("select v from t")), QStringList{QStringLiteral("10")});
}

TEST_P(Update, ColumnWithoutBaseTableCannotBeStored) {
    execute(QStringLiteral("create table t (id int primary key, v int)"));
    execute(QStringLiteral("insert into t values (1, 10)"));
    const auto rs = open(QStringLiteral("select id, v + 1 as w from t"));
    // The computed column accepts a value, as any field does; only Update finds that there is no
    // table column to store it in.
    rs->Fields(QStringLiteral("w")).setValue(5);
    EXPECT_NE(description([&] { rs->Update(); }), adotest::noFailure());
    // Drops the change to w. Left pending, it could make the last Update fail for its own reason
    // instead of for the closed connection.
    rs->CancelUpdate();
    connection.Close();
    const auto keyed = std::make_shared<ado::Recordset>();
    EXPECT_NE(description([&] { keyed->Open(QStringLiteral("select 1"), connection); }),
              adotest::noFailure());
    // The rows already read outlive the connection: the field can still be set, and only storing
    // it needs the connection open.
    rs->Fields(QStringLiteral("id")).setValue(2);
    EXPECT_TRUE(description([&] { rs->Update(); }).startsWith(QStringLiteral("连接没有打开")));
}

INSTANTIATE_TEST_SUITE_P(Engines, Update, adotest::engines(), adotest::engineName);

} // namespace
