#pragma once

#include <QString>

// SQL Server's way of writing a statement, as the system's statements are written, in PostgreSQL's.
namespace ado::detail::odbc::postgres {

// The statement with every [bracketed] name outside string literals, "quoted" names and comments
// written as PostgreSQL's "quoted" name. SQL Server compares names without regard to case, where
// PostgreSQL folds unquoted names to lower case and compares quoted ones exactly: so the ASCII letters
// of a bracketed name are lower-cased, and [EMail] names the same column as EMail, as on SQL Server.
// A "]]" inside brackets stands for "]"; a '"' inside is doubled.
QString quotedNames(const QString& statement);

// `name` exactly as it stands (as the server describes a column), as PostgreSQL's "quoted" name.
QString quotedName(const QString& name);

// The kind of server behind an ODBC driver's SQL_DBMS_NAME is PostgreSQL.
bool isPostgres(const QString& dbmsName);

} // namespace ado::detail::odbc::postgres
