#pragma once

namespace ado {

// The kind of database server behind an open connection, as its provider learns it from the engine
// (the ODBC driver's SQL_DBMS_NAME), never from a setting. Statements written in SQL Server's dialect
// run on each: the provider speaks the server's own.
enum class ServerKind {
    Embedded,   // the embedded SQLite file
    SqlServer,  // Microsoft SQL Server (FreeTDS, Microsoft's driver)
    PostgreSql, // PostgreSQL (psqlODBC)
    Other,      // any other engine behind an ODBC driver (the SQLite3 driver, ...)
};

} // namespace ado
