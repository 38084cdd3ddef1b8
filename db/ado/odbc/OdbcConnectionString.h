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
// "host,port" or "host\instance"), Initial Catalog, User ID and Password, in the keys of the driver's
// family (driverFamily): FreeTDS and psqlODBC take the port apart from the host, any other driver
// takes SQL Server's own "host,port". The options that a driver needs for the provider to work as it
// should are added here, since a department's configuration cannot give them:
//   FreeTDS    TDS_Version (the setting), ClientCharset=UTF-8
//   psqlODBC   UseServerSidePrepare=1 (the server prepares a statement before it runs: a link found
//              gone while preparing has not run it), ByteaAsLongVarBinary=1 (bytea as a long binary,
//              as SQL Server's image), LFConversion=0 (text comes back as stored, also on Windows),
//              CommLog=0 and Debug=0 (no log files of the driver's, which would hold statements),
//              UseDeclareFetch=1 with Fetch=100 (a query's rows come from the server 100 at a time
//              through a cursor, instead of the whole result held by the driver before the first row)
QString sqlServerConnectionString(const ConnectionString& oleDb, const SqlServerDriver& driver);

// The ODBC connection string for Provider=MSDASQL: every attribute but the provider, passed on.
QString passThroughConnectionString(const ConnectionString& oleDb);

} // namespace ado::detail::odbc
