/*
 * Checks what values look like on their way into a table and back: Null, flags, text, numbers and
 * binary data, bound as parameters or built up in chunks, and what an error carries when something
 * fails. Values go in through execute or a recordset's Update and are read with a fresh query
 * where storage is what counts. A Field stays tied to its recordset, so it follows moves and
 * updates and fails once the recordset is closed. The expectations are shared by the engines,
 * except for the error codes, which differ for each.
 */
#include "tests/ado/EngineFixture.h"

#include "db/ado/Boolean.h"
#include "db/ado/Error.h"

#include <algorithm>

using adotest::description;
using adotest::EngineTest;

namespace {

class Values : public EngineTest {};

TEST_P(Values, NullIsToldApartFromEmptyText) {
    execute(QStringLiteral("create table t (id int, s nvarchar(20))"));
    execute(QStringLiteral("insert into t values (1, null)"));
    execute(QStringLiteral("insert into t values (2, '')"));
    const auto rs = open(QStringLiteral("select s from t order by id"));
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_TRUE(rs->Fields(0).IsNull());
    // Null comes as an invalid QVariant, empty text as a valid one that holds a QString. Both give
    // an empty toString(), so only IsNull or the type tells them apart.
    EXPECT_FALSE(rs->Fields(0).Value().isValid());
    EXPECT_EQ(rs->Fields(0).ActualSize(), 0);
    rs->MoveNext();
    EXPECT_FALSE(rs->Fields(0).IsNull());
    ASSERT_EQ(rs->Fields(0).Value().typeId(), QMetaType::QString);
    EXPECT_EQ(rs->Fields(0).Value().toString(), QString());
}

TEST_P(Values, BitColumnReadsAsBooleanWithTrueFalseText) {
    execute(QStringLiteral("create table t (id int, flag bit)"));
    // Seven rows give the flag in three forms: SQL numbers, bound bools and quoted words. All have
    // to read back alike.
    execute(QStringLiteral("insert into t values (1, 1), (2, 0), (3, null)"));
    execute(QStringLiteral("insert into t values (4, ?), (5, ?)"), {true, false});
    // The text literals that the statement builders write for a flag column.
    execute(QStringLiteral("insert into t values (6, 'True'), (7, 'False')"));
    const auto rs = open(QStringLiteral("select flag from t order by id"));
    // One entry per id, in the order of the query. In the entry for id 3, which is Null, the
    // second member is not looked at.
    const struct {
        bool isNull;
        bool value;
    } expected[] = {{false, true},  {false, false}, {true, false}, {false, true},
                    {false, false}, {false, true},  {false, false}};
    for (const auto& row : expected) {
        ASSERT_FALSE(rs->Eof());
        // The column was created as "flag": names are found whatever their case.
        const QVariant value = rs->Fields(QStringLiteral("FLAG")).Value();
        if (row.isNull) {
            EXPECT_FALSE(value.isValid());
        } else {
            EXPECT_EQ(value.toBool(), row.value);
            EXPECT_EQ(value.value<bool>(), row.value);
            // A QVariant that held a plain bool would give "true" in small letters. The value
            // therefore needs conversions of its own, to text as well as to bool and int.
            EXPECT_EQ(value.toString(), row.value ? QStringLiteral("True") : QStringLiteral("False"));
            EXPECT_EQ(value.toInt(), row.value ? 1 : 0);
        }
        rs->MoveNext();
    }
    // No eighth row: the table holds just what was inserted.
    EXPECT_TRUE(rs->Eof());
}

TEST_P(Values, WalksEveryRowWithAnExactCount) {
    execute(QStringLiteral("create table t (n int)"));
    for (int i = 0; i < 25; ++i)
        execute(QStringLiteral("insert into t values (?)"), {i});
    const auto rs = open(QStringLiteral("select n from t order by n"));
    // Asked before any move, so the count must be exact at once and not grow as rows are visited.
    EXPECT_EQ(rs->RecordCount(), 25);
    EXPECT_FALSE(rs->Bof());
    int seen = 0;
    for (; !rs->Eof(); rs->MoveNext())
        EXPECT_EQ(rs->Fields(0).Value().toInt(), seen++);
    EXPECT_EQ(seen, 25);
    // Going back works even after the walk ended past the last row.
    rs->MoveFirst();
    EXPECT_EQ(rs->Fields(0).Value().toInt(), 0);
}

TEST_P(Values, LayerFailuresHaveOwnChineseDescriptions) {
    // Left empty on purpose: the columns are known without any row, so looking up a field and
    // reading its value fail in different ways.
    execute(QStringLiteral("create table t (a int)"));
    const auto rs = open(QStringLiteral("select a from t"));
    const QString notFound = QStringLiteral("在对应所需名称或序数的集合中，未找到项目。");
    EXPECT_EQ(description([&] { rs->Fields(QStringLiteral("b")); }), notFound);
    // The only column has index 0, so 1 is just past the end; a negative index gives the same
    // failure as an unknown name.
    EXPECT_EQ(description([&] { rs->Fields(1); }), notFound);
    EXPECT_EQ(description([&] { rs->Fields(-1); }), notFound);
    // An empty result is at both ends at once.
    ASSERT_TRUE(rs->Eof());
    EXPECT_TRUE(rs->Bof());
    // Taking the field needs no current row; only Value() does. The same object is used again
    // below to show that the message changes once the recordset is closed.
    const ado::Field a = rs->Fields(QStringLiteral("A"));
    EXPECT_TRUE(description([&] { a.Value(); }).startsWith(QStringLiteral("没有当前记录")));
    EXPECT_TRUE(description([&] { rs->MoveNext(); }).startsWith(QStringLiteral("没有当前记录")));
    rs->Close();
    EXPECT_EQ(rs->State(), ado::adStateClosed);
    EXPECT_TRUE(description([&] { a.Value(); }).startsWith(QStringLiteral("记录集没有打开")));
    EXPECT_TRUE(description([&] { rs->RecordCount(); }).startsWith(QStringLiteral("记录集没有打开")));
}

TEST_P(Values, EngineFailuresCarryTheEngineMessage) {
    // Once through a query and once through a plain statement. The Chinese table name also shows
    // that the engine's text arrives with its characters intact.
    EXPECT_TRUE(description([&] {
                    open(QStringLiteral("select * from 不存在的表"));
                }).contains(QStringLiteral("不存在的表")));
    EXPECT_TRUE(description([&] {
                    execute(QStringLiteral("delete from nothing_here"));
                }).contains(QStringLiteral("nothing_here")));
}

// The engine's codes travel with its message: the SQLSTATE and native code of ODBC's first diagnostic
// record, SQLite's extended result code. The layer's own failures carry none.
TEST_P(Values, EngineFailuresCarryTheEngineCodes) {
    execute(QStringLiteral("create table t (id int primary key)"));
    execute(QStringLiteral("insert into t values (1)"));
    const auto failure = adotest::failureOf;
    const ado::Error missing = failure([&] { open(QStringLiteral("select * from 不存在的表")); });
    const ado::Error duplicate = failure([&] { execute(QStringLiteral("insert into t values (1)")); });
    // The expected codes depend on who reports the failure: SQLite directly, SQLite through its
    // ODBC driver, or PostgreSQL.
    switch (GetParam()) {
    case adotest::Engine::Embedded:
        EXPECT_EQ(missing.SqlState(), QString());
        EXPECT_EQ(missing.NativeError(), 1);      // SQLITE_ERROR
        // The extended code holds the general one in its low byte: 1555 = 6 * 256 + 19, where 19
        // is SQLITE_CONSTRAINT.
        EXPECT_EQ(duplicate.NativeError(), 1555); // SQLITE_CONSTRAINT_PRIMARYKEY
        break;
    case adotest::Engine::Odbc:
        // HY000 is ODBC's general error, the same for both failures, so here only the native code
        // says that a constraint was broken.
        EXPECT_EQ(missing.SqlState(), QStringLiteral("HY000"));
        EXPECT_EQ(duplicate.SqlState(), QStringLiteral("HY000"));
        EXPECT_EQ(duplicate.NativeError(), 19); // SQLITE_CONSTRAINT, as the driver reports it
        break;
    case adotest::Engine::Server:
        // PostgreSQL's own states: 42P01 for an undefined table, 23505 for a unique violation.
        EXPECT_EQ(missing.SqlState(), QStringLiteral("42P01"));
        EXPECT_EQ(duplicate.SqlState(), QStringLiteral("23505"));
        break;
    }
    EXPECT_TRUE(duplicate.Description().contains(QStringLiteral("t")));
    const auto rs = open(QStringLiteral("select id from t"));
    const ado::Error own = failure([&] { rs->Fields(QStringLiteral("nothing")); });
    EXPECT_EQ(own.SqlState(), QString());
    EXPECT_EQ(own.NativeError(), 0);
}

TEST_P(Values, BinaryValueIsReadInChunksAndWrittenByAppending) {
    execute(QStringLiteral("create table t (id int primary key, b image)"));
    QByteArray stored(5000, '\0');
    // The bytes run through all 256 values, zero included, so a read that stops at a zero byte or
    // joins the chunks wrongly shows up.
    for (int i = 0; i < stored.size(); ++i)
        stored[i] = static_cast<char>(i * 7);
    execute(QStringLiteral("insert into t values (1, ?)"), {stored});

    auto rs = open(QStringLiteral("select id, b from t"));
    ado::Field b = rs->Fields(QStringLiteral("b"));
    EXPECT_EQ(b.ActualSize(), 5000);
    // Each call goes on where the last one ended: 904 + 2048 = 2952 bytes, then the 2048 that are
    // left although 10000 are asked for. After that a chunk is empty, which is how a reading loop
    // knows the end.
    QByteArray read = b.GetChunk(904);
    EXPECT_EQ(read.size(), 904);
    read += b.GetChunk(2048);
    read += b.GetChunk(10000);
    EXPECT_EQ(read, stored);
    EXPECT_TRUE(b.GetChunk(10).isEmpty());

    // The first chunk after the read replaces the value, the later ones extend it.
    const QByteArray replacement = QByteArray(904, 'a') + QByteArray(2048, 'b') + QByteArray(2048, 'c');
    b.AppendChunk(replacement.left(904));
    b.AppendChunk(replacement.mid(904, 2048));
    b.AppendChunk(replacement.mid(2952));
    // The new value is as long as the old one, 5000 bytes; 10000 would mean that the first chunk
    // was added to the old value.
    EXPECT_EQ(b.ActualSize(), replacement.size());
    rs->Update();
    b.AppendChunk(QByteArray("after update"));
    EXPECT_EQ(b.Value().toByteArray(), QByteArray("after update")); // a new first chunk after storing
    rs->CancelUpdate();
    // Back to the value stored by the last Update, not to the one first read.
    EXPECT_EQ(b.Value().toByteArray(), replacement);

    rs = open(QStringLiteral("select b from t"));
    EXPECT_EQ(rs->Fields(0).Value().toByteArray(), replacement);

    // setValue also starts the chunks afresh.
    rs = open(QStringLiteral("select id, b from t"));
    rs->Fields(1).AppendChunk(QByteArray("x"));
    rs->Fields(1).setValue(QByteArray("y"));
    // Gives "z" and not "yz": after setValue the next chunk counts as a first one again.
    rs->Fields(1).AppendChunk(QByteArray("z"));
    EXPECT_EQ(rs->Fields(1).Value().toByteArray(), QByteArray("z"));
}

// Room reserved for the chunks changes nothing that the field shows or stores.
TEST_P(Values, ReservedRoomLeavesTheValueAsTheChunksMakeIt) {
    execute(QStringLiteral("create table t (id int primary key, b image)"));
    execute(QStringLiteral("insert into t values (1, ?)"), {QByteArray("stored")});
    auto rs = open(QStringLiteral("select id, b from t"));
    ado::Field b = rs->Fields(QStringLiteral("b"));
    // Reserving is not a first chunk: the stored value still shows, and the next AppendChunk is
    // the one that replaces it.
    b.ReserveChunks(1 << 20);
    EXPECT_EQ(b.Value().toByteArray(), QByteArray("stored"));
    b.AppendChunk(QByteArray("ab")); // still replaces the value
    b.ReserveChunks(1 << 16);        // while appending: keeps what is there
    b.AppendChunk(QByteArray("cd"));
    EXPECT_EQ(b.Value().toByteArray(), QByteArray("abcd"));
    // Counts the bytes appended, not the 65536 reserved.
    EXPECT_EQ(b.ActualSize(), 4);
    rs->Update();
    rs = open(QStringLiteral("select id, b from t"));
    EXPECT_EQ(rs->Fields(1).Value().toByteArray(), QByteArray("abcd"));

    rs->Fields(1).ReserveChunks(100);
    rs->Fields(1).setValue(QByteArray("y"));
    rs->Fields(1).AppendChunk(QByteArray("z"));
    EXPECT_EQ(rs->Fields(1).Value().toByteArray(), QByteArray("z"));
}

// Chunks written in place by a reader are stored as appended ones are; a reader that fails changes
// nothing, neither the value read nor the one being built.
TEST_P(Values, ChunksFilledInPlaceAppendAndAFailedFillChangesNothing) {
    execute(QStringLiteral("create table t (id int primary key, b image)"));
    execute(QStringLiteral("insert into t values (1, ?)"), {QByteArray("stored")});
    auto rs = open(QStringLiteral("select id, b from t"));
    ado::Field b = rs->Fields(QStringLiteral("b"));
    // Writes six bytes without being told the size, so the two numbers given to AppendChunks must
    // multiply to six: 3 * 2, 2 * 3 or 1 * 6.
    const auto filling = [](char c) {
        return [c](char* into) {
            std::fill(into, into + 6, c);
            return true;
        };
    };
    // Spoils the whole room before it reports failure, so the test notices if any of these bytes
    // stay in the value.
    const auto failing = [](char* into) {
        std::fill(into, into + 6, 'x'); // a read that got only part of its bytes
        return false;
    };
    EXPECT_FALSE(b.AppendChunks(3, 2, failing));
    EXPECT_EQ(b.Value().toByteArray(), QByteArray("stored"));
    rs->Update(); // nothing changed, nothing to store
    // The failed fill above does not count as a first chunk: this one replaces "stored", and the
    // next extends it.
    EXPECT_TRUE(b.AppendChunks(3, 2, filling('a')));
    EXPECT_TRUE(b.AppendChunks(2, 3, filling('b')));
    // Fails while a value is being built: the twelve bytes already there stay, and the chunk after
    // it is added right behind them.
    EXPECT_FALSE(b.AppendChunks(1, 6, failing));
    EXPECT_EQ(b.Value().toByteArray(), QByteArray("aaaaaabbbbbb"));
    b.AppendChunk(QByteArray("c"));
    rs->Update();
    rs = open(QStringLiteral("select id, b from t"));
    EXPECT_EQ(rs->Fields(1).Value().toByteArray(), QByteArray("aaaaaabbbbbbc"));
}

// Bound parameters carry any value unchanged: nothing of it is read as SQL.
TEST_P(Values, HostileParametersRoundTripUnchanged) {
    execute(QStringLiteral("create table x (id int, s ntext)"));
    // Quotes, a whole statement, backslashes and wildcards, characters that take two UTF-16 units,
    // a very long text, and last a null QString, which has to be stored as empty text and not as
    // Null.
    const QString values[] = {
        QStringLiteral("O'Brien"),
        QStringLiteral("'); drop table x; --"),
        QStringLiteral("\\ back\\slash [bracket] \"quote\" %_"),
        QStringLiteral("考生姓名：张三"),
        QString::fromUtf8("\xF0\x9F\x98\x80 \xF0\xA0\x80\x80 outside the BMP"),
        QString(100000, QChar(u'长')),
        QString(),
    };
    int id = 0;
    for (const QString& value : values)
        execute(QStringLiteral("insert into x values (?, ?)"), {++id, value});
    id = 0;
    for (const QString& value : values) {
        SCOPED_TRACE(value.left(40).toStdString());
        // The value is bound in the condition as well, so it must compare equal inside the engine
        // too. Null would never equal it, so the empty text is found only if it was stored as
        // text.
        const auto rs = open(QStringLiteral("select s from x where id = ? and s = ?"), {++id, value});
        ASSERT_EQ(rs->RecordCount(), 1);
        EXPECT_EQ(rs->Fields(0).Value().toString(), value);
        EXPECT_FALSE(rs->Fields(0).IsNull());
        // The size is in UTF-8 bytes, not characters: the 100000 characters of the long text take
        // three bytes each, 300000 in all.
        EXPECT_EQ(rs->Fields(0).ActualSize(), value.toUtf8().size());
    }
    // The table still exists and has one row per value, so none of the texts ran as a statement.
    EXPECT_EQ(open(QStringLiteral("select * from x"))->RecordCount(), static_cast<qint64>(std::size(values)));
}

TEST_P(Values, ParametersOfEveryKindBindInOrder) {
    execute(QStringLiteral("create table t (i bigint, d float, s nvarchar(10), b varbinary(10), n int)"));
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    const QByteArray bytes("\x00\x01\xff", 3);
    // 1 << 40 does not fit in 32 bits, so a parameter cut to int would show; the invalid QVariant
    // binds as Null.
    execute(QStringLiteral("insert into t values (?, ?, ?, ?, ?)"),
            {QVariant(qlonglong(1) << 40), 2.5, QStringLiteral("s"), bytes, QVariant()});
    const auto rs = open(QStringLiteral("select * from t"));
    EXPECT_EQ(rs->Fields(0).Value().toLongLong(), qlonglong(1) << 40);
    EXPECT_DOUBLE_EQ(rs->Fields(1).Value().toDouble(), 2.5);
    EXPECT_EQ(rs->Fields(2).Value().toString(), QStringLiteral("s"));
    EXPECT_EQ(rs->Fields(3).Value().toByteArray(), bytes);
    EXPECT_TRUE(rs->Fields(4).IsNull());
    // A count of values that does not fit the placeholders is a failure both ways: one too few
    // here, one too many below.
    EXPECT_NE(description([&] { execute(QStringLiteral("insert into t (i) values (?)"), {}); }),
              adotest::noFailure());
    EXPECT_NE(description([&] { execute(QStringLiteral("insert into t (i) values (1)"), {2}); }),
              adotest::noFailure());
}

INSTANTIATE_TEST_SUITE_P(Engines, Values, adotest::engines(), adotest::engineName);

} // namespace
