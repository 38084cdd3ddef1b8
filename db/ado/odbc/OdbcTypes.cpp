#include "db/ado/odbc/OdbcTypes.h"

#include "db/ado/TypeNames.h"

namespace ado::detail::odbc {

namespace {

constexpr SQLULEN LongLimitBytes = 8000;

DataTypeEnum variableOrLong(SQLULEN sizeInBytes, DataTypeEnum variable, DataTypeEnum isLong) {
    return sizeInBytes == 0 || sizeInBytes > LongLimitBytes ? isLong : variable;
}

} // namespace

DataTypeEnum typeOfColumn(SQLSMALLINT sqlType, SQLULEN columnSize, const QString& typeName) {
    // PostgreSQL's boolean, which psqlODBC reports as a text by default: a flag all the same.
    if (typeName.compare(QLatin1StringView("bool"), Qt::CaseInsensitive) == 0)
        return adBoolean;
    // A SQL Server type name decides (money, image, ntext are not told by the SQL type alone, and a
    // generic driver reports declared names with SQL types of its own), the size then tells (max).
    if (const std::optional<DataTypeEnum> named = typeOfSqlServerName(typeName)) {
        switch (*named) {
        case adVarChar:
            return variableOrLong(columnSize, adVarChar, adLongVarChar);
        case adVarWChar:
            return variableOrLong(columnSize * 2, adVarWChar, adLongVarWChar);
        case adVarBinary:
            return variableOrLong(columnSize, adVarBinary, adLongVarBinary);
        default:
            return *named;
        }
    }
    return typeOfSqlType(sqlType, columnSize);
}

DataTypeEnum typeOfSqlType(SQLSMALLINT sqlType, SQLULEN columnSize) {
    switch (sqlType) {
    case SQL_CHAR:
        return adChar;
    case SQL_VARCHAR:
        return variableOrLong(columnSize, adVarChar, adLongVarChar);
    case SQL_LONGVARCHAR:
        return adLongVarChar;
    case SQL_WCHAR:
        return adWChar;
    case SQL_WVARCHAR:
        return variableOrLong(columnSize * 2, adVarWChar, adLongVarWChar);
    case SQL_WLONGVARCHAR:
        return adLongVarWChar;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        return adNumeric;
    case SQL_SMALLINT:
        return adSmallInt;
    case SQL_INTEGER:
        return adInteger;
    case SQL_REAL:
        return adSingle;
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return adDouble;
    case SQL_BIT:
        return adBoolean;
    case SQL_TINYINT:
        return adUnsignedTinyInt;
    case SQL_BIGINT:
        return adBigInt;
    case SQL_BINARY:
        return adBinary;
    case SQL_VARBINARY:
        return variableOrLong(columnSize, adVarBinary, adLongVarBinary);
    case SQL_LONGVARBINARY:
        return adLongVarBinary;
    case SQL_TYPE_DATE:
    case SQL_DATE:
        return adDBDate;
    case SQL_TYPE_TIME:
    case SQL_TIME:
        return adDBTime;
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return adDBTimeStamp;
    case SQL_GUID:
        return adGUID;
    default:
        return adVarWChar; // driver-specific types (xml, sql_variant, ...) travel as text
    }
}

SQLSMALLINT sqlTypeOf(DataTypeEnum type) {
    switch (type) {
    case adBinary:
    case adVarBinary:
        return SQL_VARBINARY;
    case adLongVarBinary:
        return SQL_LONGVARBINARY;
    case adBoolean:
        return SQL_BIT;
    case adTinyInt:
    case adUnsignedTinyInt:
    case adSmallInt:
    case adUnsignedSmallInt:
    case adInteger:
        return SQL_INTEGER;
    case adBigInt:
    case adUnsignedInt:
    case adUnsignedBigInt:
        return SQL_BIGINT;
    case adSingle:
    case adDouble:
    case adCurrency:
    case adNumeric:
    case adDecimal:
        return SQL_DOUBLE;
    case adDBTimeStamp:
    case adDate:
        return SQL_TYPE_TIMESTAMP;
    case adLongVarChar:
    case adLongVarWChar:
        return SQL_WLONGVARCHAR;
    default:
        return SQL_WVARCHAR;
    }
}

} // namespace ado::detail::odbc
