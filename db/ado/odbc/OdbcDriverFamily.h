#pragma once

#include <QString>

namespace ado::detail::odbc {

// The ODBC drivers whose own connection keys and options the provider knows.
enum class DriverFamily {
    FreeTds,  // FreeTDS (tdsodbc): SQL Server and Sybase
    PsqlOdbc, // psqlODBC: PostgreSQL
    Other,    // any other driver (Microsoft's for SQL Server among them): SQL Server's own keys
};

// The family of the driver registered as `name`: told by the name itself ("FreeTDS", "PostgreSQL
// Unicode"), else by the library that the driver manager registers under that name (libtdsodbc.so,
// psqlodbcw.so), so that a driver registered under a name of the department's own is known too.
DriverFamily driverFamily(const QString& name);

// The family of a driver from its name or its library's file name alone; Other when neither tells.
DriverFamily driverFamilyOfName(const QString& nameOrLibrary);

} // namespace ado::detail::odbc
