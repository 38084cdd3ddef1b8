#include "db/ado/sqlite/DeclaredType.h"

#include <gtest/gtest.h>

namespace {

// SQLite columns are typed by their declaration, read with SQL Server's type names.
TEST(DeclaredType, MapsSqlServerNamesIgnoringCaseAndLength) {
    const struct {
        const char* declaration;
        ado::DataTypeEnum type;
    } cases[] = {
        {"nvarchar(50)", ado::adVarWChar},
        {"NVARCHAR (max)", ado::adVarWChar},
        {"varchar(10)", ado::adVarChar},
        {"char(2)", ado::adChar},
        {"nchar(2)", ado::adWChar},
        {"text", ado::adLongVarChar},
        {"NText", ado::adLongVarWChar},
        {"int", ado::adInteger},
        {"smallint", ado::adSmallInt},
        {"tinyint", ado::adUnsignedTinyInt},
        {"bigint", ado::adBigInt},
        {"BIT", ado::adBoolean},
        {"decimal(18, 2)", ado::adNumeric},
        {"numeric(5)", ado::adNumeric},
        {"money", ado::adCurrency},
        {"float", ado::adDouble},
        {"real", ado::adSingle},
        {"datetime", ado::adDBTimeStamp},
        {"date", ado::adDBDate},
        {"time", ado::adDBTime},
        {"binary(16)", ado::adBinary},
        {"varbinary(max)", ado::adVarBinary},
        {"image", ado::adLongVarBinary},
        {"uniqueidentifier", ado::adGUID},
        {"INTEGER", ado::adInteger},
        {"REAL", ado::adSingle},
        {"TEXT", ado::adLongVarChar},
        {"BLOB", ado::adLongVarBinary},
        {"unsigned big int", ado::adInteger},
        {"character varying(5)", ado::adVarWChar},
        {"double precision", ado::adDouble},
        {"whatever", ado::adNumeric},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.declaration);
        EXPECT_EQ(ado::detail::typeOfDeclaration(QString::fromUtf8(c.declaration)), c.type);
    }
    EXPECT_FALSE(ado::detail::typeOfDeclaration(QString()).has_value());
}

} // namespace
