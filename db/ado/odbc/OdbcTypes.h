#pragma once

#include "db/ado/Types.h"
#include "db/ado/odbc/OdbcApi.h"

#include <QString>

namespace ado::detail::odbc {

// The ADO type code of an ODBC result column, as SQL Server's own OLE DB provider reports the same
// column: from its SQL type, its size (a variable-length column of size 0 or over 8,000 bytes, how
// drivers report the "(max)" types, counts as long) and its type name (money, smallmoney; PostgreSQL's
// bool, whatever SQL type the driver gives it).
DataTypeEnum typeOfColumn(SQLSMALLINT sqlType, SQLULEN columnSize, const QString& typeName);

// The code from the SQL type and size alone.
DataTypeEnum typeOfSqlType(SQLSMALLINT sqlType, SQLULEN columnSize);

// The SQL type a Null parameter is sent with when the target column's code is known.
SQLSMALLINT sqlTypeOf(DataTypeEnum type);

} // namespace ado::detail::odbc
