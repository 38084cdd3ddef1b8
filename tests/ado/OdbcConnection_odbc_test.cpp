#include "db/ado/ConnectionString.h"
#include "db/ado/odbc/OdbcConnectionString.h"
#include "db/ado/odbc/OdbcLinkFailure.h"
#include "db/ado/odbc/OdbcTypes.h"
#include "db/ado/odbc/PostgresDialect.h"
#include "db/ado/odbc/SingleTableSelect.h"
#include "tests/ado/EngineFixture.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QStringList>

using adotest::description;

namespace {

QString odbcString(const char* oleDb, const char* driver = "FreeTDS") {
    using namespace ado::detail;
    return odbc::sqlServerConnectionString(
        ado::ConnectionString::parse(QString::fromUtf8(oleDb)),
        odbc::SqlServerDriver{QString::fromUtf8(driver), QStringLiteral("7.4")});
}

TEST(SqlServerConnectionString, MapsTheOleDbPartsForTheDriver) {
    const struct {
        const char* oleDb;
        const char* driver;
        const char* odbc;
    } cases[] = {
        {"Provider=SQLOLEDB.1;Password=pw;Persist Security Info=True;User ID=sa;Initial Catalog=考试;Data "
         "Source=db1",
         "FreeTDS",
         "DRIVER={FreeTDS};SERVER=db1;DATABASE=考试;UID=sa;PWD=pw;TDS_Version=7.4;ClientCharset=UTF-8;"},
        {"Provider=SQLOLEDB.1;Data Source=10.0.0.5,1433;User ID=u;Password=p", "FreeTDS",
         "DRIVER={FreeTDS};SERVER=10.0.0.5;PORT=1433;UID=u;PWD=p;TDS_Version=7.4;ClientCharset=UTF-8;"},
        {"Provider=SQLOLEDB.1;Data Source=host\\SQLEXPRESS;Initial Catalog=k", "FreeTDS",
         "DRIVER={FreeTDS};SERVER=host\\SQLEXPRESS;DATABASE=k;TDS_Version=7.4;ClientCharset=UTF-8;"},
        {"Provider=SQLOLEDB.1;Data Source=(local);Initial Catalog=k", "ODBC Driver 18 for SQL Server",
         "DRIVER={ODBC Driver 18 for SQL Server};SERVER=localhost;DATABASE=k;"},
        {"Provider=SQLOLEDB.1;Data Source=h,1500;Initial Catalog=k", "ODBC Driver 18 for SQL Server",
         "DRIVER={ODBC Driver 18 for SQL Server};SERVER=h,1500;DATABASE=k;"},
        // psqlODBC takes the port apart from the host (a "host,port" would be two host names), and the
        // options the provider relies on.
        {"Provider=SQLOLEDB.1;Password=pw;Persist Security Info=True;User ID=u;Initial Catalog=Qinglan;Data "
         "Source=127.0.0.1,55432",
         "PostgreSQL Unicode",
         "DRIVER={PostgreSQL Unicode};Server=127.0.0.1;Port=55432;DATABASE=Qinglan;UID=u;PWD=pw;"
         "UseServerSidePrepare=1;ByteaAsLongVarBinary=1;LFConversion=0;CommLog=0;Debug=0;UseDeclareFetch=1;"
         "Fetch=100;"},
        {"Provider=SQLOLEDB.1;Data Source=db.example;Initial Catalog=k", "PostgreSQL ANSI",
         "DRIVER={PostgreSQL "
         "ANSI};Server=db.example;DATABASE=k;UseServerSidePrepare=1;ByteaAsLongVarBinary=1;"
         "LFConversion=0;CommLog=0;Debug=0;UseDeclareFetch=1;Fetch=100;"},
        // A value cannot add attributes of its own: it is braced, with "}" doubled.
        {"Provider=SQLOLEDB.1;Data Source=h;User ID=u;Password=\"x;Driver={SQLite3};Database=/tmp/e\"",
         "FreeTDS",
         "DRIVER={FreeTDS};SERVER=h;UID=u;PWD={x;Driver={SQLite3}};Database=/tmp/e};TDS_Version=7.4;"
         "ClientCharset=UTF-8;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oleDb);
        EXPECT_EQ(odbcString(c.oleDb, c.driver), QString::fromUtf8(c.odbc));
    }
}

// SQL Server's [names] in PostgreSQL's quotes, compared without regard to case as SQL Server compares
// them; nothing inside texts, quoted names, comments or dollar-quoted bodies.
TEST(PostgresDialect, BracketedNamesBecomeQuotedNames) {
    const struct {
        const char* sql;
        const char* postgres;
    } cases[] = {
        {"update [考生] set [姓名]='[甲]',[EMail]='a' where 身份证号码='1'",
         "update \"考生\" set \"姓名\"='[甲]',\"email\"='a' where 身份证号码='1'"},
        {"insert into [考生] ([身份证号码],[登录密码])values('it''s [x]','y')",
         "insert into \"考生\" (\"身份证号码\",\"登录密码\")values('it''s [x]','y')"},
        {"select [a]]b], [c\"d] from \"[t]\"", "select \"a]b\", \"c\"\"d\" from \"[t]\""},
        {"select 1 -- [x]\n, [y] /* [z] */", "select 1 -- [x]\n, \"y\" /* [z] */"},
        {"do $$ begin perform a[1]; end $$; select [b]", "do $$ begin perform a[1]; end $$; select \"b\""},
        {"select $1, [a]", "select $1, \"a\""},
        {"select * from 考生", "select * from 考生"},
        {"select [unterminated", "select [unterminated"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ado::detail::odbc::postgres::quotedNames(QString::fromUtf8(c.sql)),
                  QString::fromUtf8(c.postgres))
            << c.sql;
}

TEST(PassThroughConnectionString, KeepsEverythingButTheProvider) {
    using namespace ado::detail;
    EXPECT_EQ(odbc::passThroughConnectionString(ado::ConnectionString::parse(QStringLiteral(
                  "Provider=MSDASQL.1;Driver=Microsoft Visual Foxpro Driver;SourceDB=C:\\d;SourceType=DBF"))),
              QStringLiteral("Driver={Microsoft Visual Foxpro Driver};SourceDB=C:\\d;SourceType=DBF;"));
}

TEST(OdbcColumnType, MapsSqlTypesAsSqlServersOwnProviderDoes) {
    const struct {
        SQLSMALLINT sqlType;
        SQLULEN size;
        const char* typeName;
        ado::DataTypeEnum type;
    } cases[] = {
        {SQL_WVARCHAR, 50, "nvarchar", ado::adVarWChar},
        {SQL_WVARCHAR, 4000, "nvarchar", ado::adVarWChar},
        {SQL_WVARCHAR, 4001, "nvarchar", ado::adLongVarWChar},
        {SQL_WVARCHAR, 0, "nvarchar", ado::adLongVarWChar},
        {SQL_VARCHAR, 8000, "varchar", ado::adVarChar},
        {SQL_VARCHAR, 0, "varchar", ado::adLongVarChar},
        {SQL_VARBINARY, 0, "varbinary", ado::adLongVarBinary},
        {SQL_VARBINARY, 16, "varbinary", ado::adVarBinary},
        {SQL_LONGVARBINARY, 2147483647, "image", ado::adLongVarBinary},
        {SQL_WLONGVARCHAR, 1073741823, "ntext", ado::adLongVarWChar},
        {SQL_LONGVARCHAR, 2147483647, "text", ado::adLongVarChar},
        {SQL_BIT, 1, "bit", ado::adBoolean},
        {SQL_TINYINT, 3, "tinyint", ado::adUnsignedTinyInt},
        {SQL_DECIMAL, 19, "money", ado::adCurrency},
        {SQL_DECIMAL, 18, "decimal", ado::adNumeric},
        {SQL_TYPE_TIMESTAMP, 23, "datetime", ado::adDBTimeStamp},
        {SQL_GUID, 36, "uniqueidentifier", ado::adGUID},
        {SQL_INTEGER, 10, "int identity", ado::adInteger},
        // Without a known type name the SQL type and size decide.
        {SQL_WVARCHAR, 0, "", ado::adLongVarWChar},
        {SQL_NUMERIC, 10, "", ado::adNumeric},
        {SQL_BIGINT, 19, "", ado::adBigInt},
        {SQL_DOUBLE, 15, "", ado::adDouble},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typeName) + " " + std::to_string(c.sqlType) + " " +
                     std::to_string(c.size));
        EXPECT_EQ(ado::detail::odbc::typeOfColumn(c.sqlType, c.size, QString::fromUtf8(c.typeName)), c.type);
    }
}

TEST(OdbcLinkFailure, OnlyStatesThatShowTheStatementWasNotCarriedOutMayRunAgain) {
    using ado::detail::LinkFailure;
    const struct {
        const char* state;
        LinkFailure failure;
    } cases[] = {
        {"08001", LinkFailure::NotSent},  {"08003", LinkFailure::NotSent},  {"57P01", LinkFailure::NotSent},
        {"57p03", LinkFailure::NotSent},  {"08S01", LinkFailure::MaybeRun}, {"08007", LinkFailure::MaybeRun},
        {"08006", LinkFailure::MaybeRun}, {"57P02", LinkFailure::MaybeRun}, {"HYT00", LinkFailure::None},
        {"23505", LinkFailure::None},     {"42000", LinkFailure::None},     {"42501", LinkFailure::None},
        {"", LinkFailure::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        EXPECT_EQ(ado::detail::odbc::linkFailureOfState(QString::fromUtf8(c.state)), c.failure);
    }
}

TEST(SingleTableSelect, FindsTheTableOfAPlainSelectOnly) {
    const struct {
        const char* statement;
        const char* table;
    } cases[] = {
        {"select * from 考生 where 1=0", "考生"},
        {"SELECT 身份证号码, 照片 FROM dbo.[考生] WHERE 身份证号码='1' order by 1", "dbo.考生"},
        {"select a from \"t t\";", "t t"},
        {"select a from t", "t"},
        {"select a from t, u", ""},
        {"select a from t join u on t.a = u.a", ""},
        {"select a from t where a in (select a from u)", ""},
        {"select count(*) from t union select 1 from u", ""},
        {"update t set a = 1", ""},
        // Identity numbers that look like SQL, or hold a lone surrogate, stay inside their literal.
        {"select 身份证号码, 照片 from 考生 where 身份证号码='1;2'", "考生"},
        {"select 身份证号码, 照片 from 考生 where 身份证号码='x from y'", "考生"},
        {"select 身份证号码, 照片 from 考生 where 身份证号码='select'", "考生"},
        {"select 身份证号码, 照片 from 考生 where 身份证号码=N'a join b union c'", "考生"},
        {"select 身份证号码, 照片 from 考生 where 身份证号码='it''s; from '' select'", "考生"},
        {"select a from t where a = 'x' union select a from u", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.statement);
        EXPECT_EQ(ado::detail::odbc::singleTableOfSelect(QString::fromUtf8(c.statement)),
                  QString::fromUtf8(c.table));
    }
    const QString loneSurrogate = QStringLiteral("select 身份证号码, 照片 from 考生 where 身份证号码='") +
                                  QChar(0xD842) + QStringLiteral("1'");
    EXPECT_EQ(ado::detail::odbc::singleTableOfSelect(loneSurrogate), QStringLiteral("考生"));
}

// The SQL Server path with the driver of the setting: here the SQLite3 ODBC driver, which takes the
// mapped Initial Catalog (its DATABASE attribute) as its file.
TEST(SqlServerProvider, ConnectsWithTheDriverOfTheSetting) {
    testsupport::TempHome home;
    qputenv("QINGLAN_ODBC_DRIVER", "SQLite3");
    const QString file = home.file(QStringLiteral("Model/server.db"));
    ado::Connection connection;
    connection.setConnectionString(
        QStringLiteral("Provider=SQLOLEDB.1;Password=pw;Persist Security Info=True;"
                       "User ID=sa;Initial Catalog=") +
        file + QStringLiteral(";Data Source=127.0.0.1"));
    connection.setConnectionTimeout(5);
    EXPECT_EQ(description([&] { connection.Open(); }), adotest::noFailure());
    qunsetenv("QINGLAN_ODBC_DRIVER");
    EXPECT_TRUE(QFileInfo::exists(file));

    // Updates name tables and columns in SQL Server's brackets (SQLite reads them too, without the
    // "]]" escape).
    connection.Execute(QStringLiteral("create table [考 生] (id int primary key, [姓 名] nvarchar(10))"));
    connection.Execute(QStringLiteral("insert into [考 生] values (1, '甲')"));
    QStringList statements;
    connection.setStatementObserver([&](const QString& statement) { statements.append(statement); });
    ado::Recordset rs;
    rs.Open(QStringLiteral("select * from [考 生]"), connection);
    rs.Fields(1).setValue(QStringLiteral("乙"));
    rs.Update();
    ASSERT_EQ(statements.size(), 2);
    EXPECT_EQ(statements[1], QStringLiteral("UPDATE [考 生] SET [姓 名] = ? WHERE [id] = ?"));
    rs.Open(QStringLiteral("select [姓 名] from [考 生]"), connection);
    EXPECT_EQ(rs.Fields(0).Value().toString(), QStringLiteral("乙"));
}

// Nothing listens on port 1 of the loopback: the open fails within the time-out, with FreeTDS's own
// message, and the connection stays closed.
TEST(SqlServerProvider, UnreachableServerFailsWithTheDriversMessage) {
    testsupport::TempHome home;
    ado::Connection connection;
    connection.setConnectionString(
        QStringLiteral("Provider=SQLOLEDB.1;Password=secret;Persist Security Info=True;"
                       "User ID=sa;Initial Catalog=考试;Data Source=127.0.0.1,1"));
    connection.setConnectionTimeout(5);
    QElapsedTimer clock;
    clock.start();
    const QString failure = description([&] { connection.Open(); });
    EXPECT_LT(clock.elapsed(), 8000);
    EXPECT_TRUE(failure.contains(QStringLiteral("[FreeTDS]"))) << failure.toStdString();
    EXPECT_FALSE(failure.contains(QStringLiteral("secret")));
    EXPECT_EQ(connection.State(), ado::adStateClosed);
}

} // namespace

namespace {

// The SQLite3 driver takes a 30-digit number into a bigint column as the engine stores it (a real
// number); read as a 64-bit integer it came back as 1. It is read as the text the driver gives, never as
// another whole number, and a decimal keeps every digit the engine kept.
TEST(OdbcNumbers, WholeNumbersThatDoNotFitStayTheirText) {
    testsupport::TempHome home;
    ado::Connection connection;
    connection.setConnectionString(QStringLiteral("Provider=MSDASQL.1;Driver=SQLite3;Database=") +
                                   home.file(QStringLiteral("Model/n.db")));
    connection.Open();
    connection.Execute(QStringLiteral("create table t (n bigint, d decimal(30,4))"));
    connection.Execute(QStringLiteral("insert into t values (123456789012345678901234567890, '12.3400')"));
    connection.Execute(QStringLiteral("insert into t values (9223372036854775807, 0.5)"));
    ado::Recordset rs;
    rs.Open(QStringLiteral("select n, d from t"), connection);
    const QVariant big = rs.Fields(0).Value();
    EXPECT_EQ(big.typeId(), QMetaType::QString) << big.toString().toStdString();
    EXPECT_TRUE(big.toString().startsWith(QStringLiteral("1.23456789"))) << big.toString().toStdString();
    EXPECT_EQ(rs.Fields(1).Value(), QVariant(QStringLiteral("12.34"))); // the engine keeps a real number
    rs.MoveNext();
    EXPECT_EQ(rs.Fields(0).Value(), QVariant(qlonglong(9223372036854775807LL)));
    EXPECT_EQ(rs.Fields(1).Value(), QVariant(QStringLiteral("0.5")));
}

} // namespace
