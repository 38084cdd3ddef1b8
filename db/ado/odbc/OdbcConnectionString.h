#pragma once

#include "db/ado/ConnectionString.h"

#include <QString>

namespace ado::detail::odbc {

// One "key=value" attribute of an ODBC connection string. A value holding ";", "{" or "}" (or
// surrounding spaces) is put in braces with "}" doubled, so that no value can end its attribute
// early and add attributes of its own.
QString attribute(const QString& key, const QString& value);

// The driver's settings for SQL Server connections.
struct SqlServerDriver {
    QString name;       // the ODBC driver, e.g. "FreeTDS"
    QString tdsVersion; // pinned for FreeTDS
};

// The ODBC connection string for an OLE DB style SQL Server string: Data Source ("host",
// "host,port" or "host\instance"), Initial Catalog, User ID and Password.
QString sqlServerConnectionString(const ConnectionString& oleDb, const SqlServerDriver& driver);

// The ODBC connection string for Provider=MSDASQL: every attribute but the provider, passed on.
QString passThroughConnectionString(const ConnectionString& oleDb);

} // namespace ado::detail::odbc
