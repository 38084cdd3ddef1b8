#include "tests/ado/EngineFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

using adotest::description;
using adotest::EngineTest;

namespace {

TEST(EmbeddedConnection, AMissingFileFailsToOpenAndNothingIsCreated) {
    testsupport::TempHome home;
    for (const char* source : {"sqlite:Model/缺少.db", "sqlite:Model/数据/新库.db", "sqlite:Model"}) {
        ado::Connection connection;
        connection.setConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Data Source=") +
                                       QString::fromUtf8(source));
        EXPECT_TRUE(description([&] { connection.Open(); }).startsWith(QStringLiteral("找不到数据库文件")))
            << source;
        EXPECT_EQ(connection.State(), ado::adStateClosed);
    }
    EXPECT_EQ(QDir(home.file(QStringLiteral("Model"))).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList());
}

TEST(EmbeddedConnection, CreatesTheMissingFileRelativeToTheProgramFolderWhenAsked) {
    testsupport::TempHome home;
    ado::Connection connection;
    connection.setConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Persist Security Info=True;"
                                                  "data source=sqlite:Model/数据/新库.db"));
    connection.setConnectionTimeout(5);
    connection.setCreateMissingDatabase(true);
    EXPECT_EQ(connection.State(), ado::adStateClosed);
    connection.Open();
    EXPECT_EQ(connection.State(), ado::adStateOpen);
    EXPECT_TRUE(QFileInfo::exists(home.file(QStringLiteral("Model/数据/新库.db"))));
    connection.Close();
    EXPECT_EQ(connection.State(), ado::adStateClosed);
    EXPECT_TRUE(description([&] {
                    connection.Execute(QStringLiteral("select 1"));
                }).startsWith(QStringLiteral("连接没有打开")));
}

TEST(UnavailableProvider, OpenFailsNamingTheProvider) {
    testsupport::TempHome home;
    const struct {
        const char* connectionString;
        const char* description;
    } cases[] = {
        {"Provider=OraOLEDB.Oracle.1;Password=p;Persist Security Info=True;User ID=u;Data Source=orcl",
         "找不到提供程序 OraOLEDB.Oracle.1。"},
        {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=C:\\a.mdb;Persist Security Info=False;"
         "Jet OLEDB:Database password=Null",
         "找不到提供程序 Microsoft.Jet.OLEDB.4.0。"},
        {"Data Source=sqlite:Model/x.db", "连接字符串没有指定提供程序。"},
        {"", "连接字符串没有指定提供程序。"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.connectionString);
        ado::Connection connection;
        connection.setConnectionString(QString::fromUtf8(c.connectionString));
        connection.setConnectionTimeout(5);
        EXPECT_EQ(description([&] { connection.Open(); }), QString::fromUtf8(c.description));
        EXPECT_EQ(connection.State(), ado::adStateClosed);
    }
}

class Connection : public EngineTest {};

TEST_P(Connection, ExecuteRunsActionStatementsAndReportsTheirFailures) {
    execute(QStringLiteral("create table t (a int)"));
    // Several statements in one text take the parameters in order (the SQLite3 ODBC driver runs one
    // statement per call, as its own message says).
    if (GetParam() != adotest::Engine::Odbc) {
        execute(QStringLiteral("insert into t values (1); insert into t values (?)"), {2});
    } else {
        EXPECT_TRUE(description([&] {
                        execute(QStringLiteral("insert into t values (1); insert into t values (2)"));
                    }).contains(QStringLiteral("only one SQL statement")));
        execute(QStringLiteral("insert into t values (1)"));
        execute(QStringLiteral("insert into t values (?)"), {2});
    }
    EXPECT_EQ(open(QStringLiteral("select * from t"))->RecordCount(), 2);
    EXPECT_NE(description([&] { execute(QStringLiteral("insert into t values (1, 2, 3)")); }),
              adotest::noFailure());
    EXPECT_NE(description([&] { execute(QStringLiteral("this is no statement")); }), adotest::noFailure());
    EXPECT_EQ(open(QStringLiteral("select * from t"))->RecordCount(), 2);
}

// Execute gives the driver's count of changed rows; -1 where the driver cannot tell, as psqlODBC for a
// DO block (which may change rows), a SET or, with statements prepared on the server, a CREATE, where it
// reports success and leaves the count unset.
TEST_P(Connection, ExecuteCountsTheChangedRowsOrSaysItCannotTell) {
    const bool server = GetParam() == adotest::Engine::Server;
    EXPECT_EQ(connection.Execute(QStringLiteral("create table t (a int)")), server ? -1 : 0);
    EXPECT_EQ(connection.Execute(QStringLiteral("insert into t values (1)")), 1);
    EXPECT_EQ(connection.Execute(QStringLiteral("insert into t select a + 1 from t")), 1);
    EXPECT_EQ(connection.Execute(QStringLiteral("update t set a = a * 10")), 2);
    EXPECT_EQ(connection.Execute(QStringLiteral("update t set a = 0 where a = ?"), {5}), 0);
    EXPECT_EQ(connection.Execute(QStringLiteral("delete from t where a = 10")), 1);
    if (server) {
        EXPECT_EQ(connection.Execute(QStringLiteral("do $$ begin delete from t; end $$")), -1);
        EXPECT_EQ(connection.Execute(QStringLiteral("set search_path = public")), -1);
        // In a batch, the counts that the driver knows.
        EXPECT_EQ(connection.Execute(QStringLiteral("create table u (b int); insert into u values (1), (2)")),
                  2);
    }
}

TEST_P(Connection, ObserverSeesEveryStatementText) {
    QStringList seen;
    connection.setStatementObserver([&](const QString& statement) { seen.append(statement); });
    execute(QStringLiteral("create table t (a int)"));
    open(QStringLiteral("select a from t where a = ?"), {1});
    EXPECT_EQ(seen, (QStringList{QStringLiteral("create table t (a int)"),
                                 QStringLiteral("select a from t where a = ?")}));
}

TEST_P(Connection, TablesSchemaListsTablesViewsAndSystemTables) {
    execute(QStringLiteral("create table 考生 (id integer primary key autoincrement, 姓名 nvarchar(10))"));
    execute(QStringLiteral("insert into 考生 (姓名) values ('甲')")); // fills sqlite_sequence
    execute(QStringLiteral("create table 参数 (名称 nvarchar(10), 值 nvarchar(10))"));
    execute(QStringLiteral("create view 名单 as select 姓名 from 考生"));
    const ado::RecordsetPtr schema = connection.OpenSchema(ado::adSchemaTables);
    QStringList listed;
    for (; !schema->Eof(); schema->MoveNext())
        listed.append(schema->Fields(QStringLiteral("TABLE_TYPE")).Value().toString() + u':' +
                      schema->Fields(QStringLiteral("table_name")).Value().toString());
    EXPECT_TRUE(listed.contains(QStringLiteral("TABLE:考生"))) << listed.join(u',').toStdString();
    EXPECT_TRUE(listed.contains(QStringLiteral("TABLE:参数")));
    EXPECT_TRUE(listed.contains(QStringLiteral("VIEW:名单")));
    if (GetParam() == adotest::Engine::Embedded) { // the ODBC driver reports its own table types
        EXPECT_TRUE(listed.contains(QStringLiteral("SYSTEM TABLE:sqlite_sequence")));
        EXPECT_FALSE(listed.contains(QStringLiteral("TABLE:sqlite_sequence")));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Connection, adotest::engines(), adotest::engineName);

} // namespace
