// A recordset opened to replace binary values: the embedded engine and the network server leave the
// stored ones unread (the server never sends them) and read one from its row only when it is read;
// every engine gives the same values and stores the replacements.
#include "tests/ado/EngineFixture.h"

#include <QStringList>

using adotest::EngineTest;

namespace {

class DeferredBinary : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        execute(QStringLiteral(
            "create table 考生 (身份证号码 nvarchar(18) primary key, 姓名 nvarchar(20), 照片 image)"));
        execute(QStringLiteral("insert into 考生 values ('A', '甲', ?), ('B', '乙', null)"), {stored});
    }

    ado::RecordsetPtr openDeferred(const QString& sql) {
        auto recordset = std::make_shared<ado::Recordset>();
        recordset->setCursorLocation(ado::adUseClient);
        recordset->setDeferBinaryValues(true);
        recordset->Open(sql, connection, ado::adOpenDynamic, ado::adLockOptimistic);
        return recordset;
    }

    const QByteArray stored = QByteArray(100000, 'p');
};

TEST_P(DeferredBinary, ValuesReadAsStoredAndAreReadOnlyWhenNeeded) {
    const auto rs =
        openDeferred(QStringLiteral("select 身份证号码, 照片, 姓名 from 考生 order by 身份证号码"));
    QStringList sent;
    connection.setStatementObserver([&sent](const QString& statement) { sent << statement; });
    EXPECT_EQ(rs->Fields(QStringLiteral("姓名")).Value().toString(), QStringLiteral("甲"));
    EXPECT_TRUE(sent.isEmpty());
    EXPECT_EQ(rs->Fields(QStringLiteral("照片")).ActualSize(), stored.size());
    EXPECT_EQ(rs->Fields(QStringLiteral("照片")).Value().toByteArray(), stored);
    if (GetParam() != adotest::Engine::Odbc) // read from its row, once
        EXPECT_EQ(sent.size(), 1) << sent.join(u'\n').toStdString();
    else
        EXPECT_TRUE(sent.isEmpty());
    rs->MoveNext();
    EXPECT_TRUE(rs->Fields(QStringLiteral("照片")).IsNull());
}

TEST_P(DeferredBinary, AReplacedValueIsStoredAndCancelGivesTheStoredOneBack) {
    const QByteArray replacement(50000, 'q');
    {
        const auto rs =
            openDeferred(QStringLiteral("select 身份证号码, 照片 from 考生 where 身份证号码='A'"));
        rs->Fields(QStringLiteral("照片")).AppendChunk(QByteArray(10, 'x'));
        rs->CancelUpdate();
        EXPECT_EQ(rs->Fields(QStringLiteral("照片")).Value().toByteArray(), stored);
        rs->Fields(QStringLiteral("照片")).AppendChunk(replacement.left(20000));
        rs->Fields(QStringLiteral("照片")).AppendChunk(replacement.mid(20000));
        rs->Update();
    }
    const auto check = open(QStringLiteral("select 照片 from 考生 where 身份证号码='A'"));
    EXPECT_EQ(check->Fields(0).Value().toByteArray(), replacement);
}

// A query ending with a semicolon (and spaces) reads and stores the same way.
TEST_P(DeferredBinary, AQueryThatEndsWithASemicolonIsReadAndStoredAlike) {
    const QByteArray replacement(30000, 's');
    {
        const auto rs =
            openDeferred(QStringLiteral("select 身份证号码, 照片 from 考生 where 身份证号码='A' ; "));
        EXPECT_EQ(rs->Fields(QStringLiteral("照片")).Value().toByteArray(), stored);
        rs->Fields(QStringLiteral("照片")).AppendChunk(replacement);
        rs->Update();
    }
    EXPECT_EQ(
        open(QStringLiteral("select 照片 from 考生 where 身份证号码='A'"))->Fields(0).Value().toByteArray(),
        replacement);
}

TEST_P(DeferredBinary, WithoutAPrimaryKeyTheValuesAreReadAtOnce) {
    execute(QStringLiteral("create table 照片 (编号 nvarchar(18), 照片 image)"));
    execute(QStringLiteral("insert into 照片 values ('A', ?)"), {stored});
    const auto rs = openDeferred(QStringLiteral("select 编号, 照片 from 照片"));
    execute(QStringLiteral("update 照片 set 照片 = null")); // no row to read the value from later
    EXPECT_EQ(rs->Fields(QStringLiteral("照片")).Value().toByteArray(), stored);
    const QByteArray replacement(20000, 'r');
    rs->Fields(QStringLiteral("照片")).AppendChunk(replacement);
    rs->Update();
    EXPECT_EQ(open(QStringLiteral("select 照片 from 照片"))->Fields(0).Value().toByteArray(), replacement);
}

// A query run again after a column was added, on this connection or on another one to the same
// database, reads the table as it is now: the columns and the values, binary ones left unread or not.
TEST_P(DeferredBinary, AQueryRunAgainAfterTheTableChangedSeesItsNewColumns) {
    const QString all = QStringLiteral("select * from 考生 where 身份证号码='A'");
    for (const bool elsewhere : {false, true}) {
        SCOPED_TRACE(elsewhere ? "another connection" : "this connection");
        // Each connection string of the server fixture names a database of its own; the SQLite ODBC
        // driver describes a query by the schema its connection last read.
        if (elsewhere && GetParam() != adotest::Engine::Embedded)
            continue;
        const int before = open(all)->FieldCount();
        EXPECT_EQ(openDeferred(all)->FieldCount(), before);
        const QString column = elsewhere ? QStringLiteral("备注乙") : QStringLiteral("备注甲");
        const QString alter = adotest::inDialect(
            GetParam(), QStringLiteral("alter table 考生 add %1 nvarchar(20)").arg(column));
        if (elsewhere) {
            ado::Connection other;
            other.setConnectionString(connectionString());
            other.Open();
            other.Execute(alter);
            other.Execute(QStringLiteral("update 考生 set %1 = '新' where 身份证号码 = 'A'").arg(column));
        } else {
            execute(alter);
            execute(QStringLiteral("update 考生 set %1 = '新' where 身份证号码 = 'A'").arg(column));
        }
        for (const auto& rs : {open(all), openDeferred(all)}) {
            ASSERT_EQ(rs->FieldCount(), before + 1);
            EXPECT_EQ(rs->Fields(column).Value().toString(), QStringLiteral("新"));
            EXPECT_EQ(rs->Fields(QStringLiteral("照片")).Value().toByteArray(), stored);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, DeferredBinary, adotest::engines(), adotest::engineName);

} // namespace
