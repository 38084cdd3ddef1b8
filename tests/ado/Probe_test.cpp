#include "tests/ado/EngineFixture.h"

#include "db/ado/Error.h"

using adotest::EngineTest;

namespace {

class Probe : public EngineTest {};

// A "where 1=0" probe carries every column's name and type code, also without a single row.
TEST_P(Probe, CarriesNameAndTypeOfEveryColumn) {
    execute(QStringLiteral(
        "create table 考生 (姓名 nvarchar(50), 年龄 INT, 审核 bit, 出生日期 datetime, 照片 image, "
        "金额 decimal(18,2), 备注 text, 序号 integer primary key)"));
    const auto rs = open(QStringLiteral("select * from 考生 where 1=0"));
    ASSERT_TRUE(rs->Eof());
    EXPECT_EQ(rs->RecordCount(), 0);

    // The server engine has no national character types: its varchar holds any text, and reads as one.
    const ado::DataTypeEnum text = GetParam() == adotest::Engine::Server ? ado::adVarChar : ado::adVarWChar;
    const struct {
        const char* name;
        ado::DataTypeEnum type;
    } expected[] = {
        {"姓名", text},
        {"年龄", ado::adInteger},
        {"审核", ado::adBoolean},
        {"出生日期", ado::adDBTimeStamp},
        {"照片", ado::adLongVarBinary},
        {"金额", ado::adNumeric},
        {"备注", ado::adLongVarChar},
        {"序号", ado::adInteger},
    };
    ASSERT_EQ(rs->FieldCount(), static_cast<int>(std::size(expected)));
    for (int i = 0; i < rs->FieldCount(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(rs->Fields(i).Name(), QString::fromUtf8(expected[i].name));
        EXPECT_EQ(rs->Fields(i).Type(), expected[i].type);
        EXPECT_EQ(rs->Fields(QString::fromUtf8(expected[i].name)).Index(), i);
    }
}

// Embedded only: through ODBC an expression has the type its driver reports.
TEST(EmbeddedProbe, ExpressionsTakeTheTypeOfTheirValues) {
    testsupport::TempHome home;
    ado::Connection connection;
    connection.setConnectionString(QStringLiteral("Provider=SQLOLEDB.1;Data Source=") +
                                   home.sqliteDataSource());
    connection.Open();
    const auto execute = [&](const QString& sql) { connection.Execute(sql); };
    const auto open = [&](const QString& sql) {
        auto rs = std::make_shared<ado::Recordset>();
        rs->Open(sql, connection);
        return rs;
    };
    execute(QStringLiteral("create table t (a int)"));
    execute(QStringLiteral("insert into t values (1)"));
    const auto rs =
        open(QStringLiteral("select count(*) as n, 1.5 as r, 'x' as s, x'00' as b, null as z from t"));
    EXPECT_EQ(rs->Fields(QStringLiteral("n")).Type(), ado::adBigInt);
    EXPECT_EQ(rs->Fields(QStringLiteral("r")).Type(), ado::adDouble);
    EXPECT_EQ(rs->Fields(QStringLiteral("s")).Type(), ado::adVarWChar);
    EXPECT_EQ(rs->Fields(QStringLiteral("b")).Type(), ado::adLongVarBinary);
    EXPECT_EQ(rs->Fields(QStringLiteral("z")).Type(), ado::adVarWChar);
}

INSTANTIATE_TEST_SUITE_P(Engines, Probe, adotest::engines(), adotest::engineName);

} // namespace
