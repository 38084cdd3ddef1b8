#include "db/ado/odbc/OdbcConnectionString.h"

#include "db/ado/odbc/OdbcDriverFamily.h"

#include <QStringList>

namespace ado::detail::odbc {

namespace {

bool needsBraces(const QString& value) {
    return value.contains(u';') || value.contains(u'{') || value.contains(u'}') ||
           (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()));
}

QString braced(const QString& value) {
    QString escaped = value;
    escaped.replace(u'}', QLatin1String("}}"));
    return u'{' + escaped + u'}';
}

// "tcp:host,port", "(local)" and "." as SQL Server's own tools accept them.
QString normalisedServer(QString server) {
    server = server.trimmed();
    if (server.startsWith(QLatin1String("tcp:"), Qt::CaseInsensitive))
        server = server.mid(4);
    if (server == QLatin1String(".") || server.compare(QLatin1String("(local)"), Qt::CaseInsensitive) == 0)
        server = QStringLiteral("localhost");
    return server;
}

} // namespace

QString attribute(const QString& key, const QString& value) {
    return key + u'=' + (needsBraces(value) ? braced(value) : value) + u';';
}

namespace {

// The keys of the server's host and port: FreeTDS's and psqlODBC's own (psqlODBC would take a
// "host,port" for a list of hosts); an instance stays in the server name.
QString serverAttributes(const QString& server, DriverFamily family) {
    const QString serverKey =
        family == DriverFamily::PsqlOdbc ? QStringLiteral("Server") : QStringLiteral("SERVER");
    const qsizetype comma = server.indexOf(u',');
    if (family == DriverFamily::Other || comma < 0)
        return attribute(serverKey, server);
    const QString portKey =
        family == DriverFamily::PsqlOdbc ? QStringLiteral("Port") : QStringLiteral("PORT");
    return attribute(serverKey, server.left(comma).trimmed()) +
           attribute(portKey, server.mid(comma + 1).trimmed());
}

QString driverOptions(DriverFamily family, const SqlServerDriver& driver) {
    switch (family) {
    case DriverFamily::FreeTds:
        return attribute(QStringLiteral("TDS_Version"), driver.tdsVersion) +
               attribute(QStringLiteral("ClientCharset"), QStringLiteral("UTF-8"));
    case DriverFamily::PsqlOdbc:
        return QStringLiteral(
            "UseServerSidePrepare=1;ByteaAsLongVarBinary=1;LFConversion=0;CommLog=0;Debug=0;"
            "UseDeclareFetch=1;Fetch=100;");
    case DriverFamily::Other:
        break;
    }
    return {};
}

} // namespace

QString sqlServerConnectionString(const ConnectionString& oleDb, const SqlServerDriver& driver) {
    const DriverFamily family = driverFamily(driver.name);
    QString result = QStringLiteral("DRIVER=") + braced(driver.name) + u';';
    result += serverAttributes(normalisedServer(oleDb.value(QStringLiteral("Data Source"))), family);
    if (oleDb.contains(QStringLiteral("Initial Catalog")))
        result += attribute(QStringLiteral("DATABASE"), oleDb.value(QStringLiteral("Initial Catalog")));
    if (oleDb.contains(QStringLiteral("User ID")))
        result += attribute(QStringLiteral("UID"), oleDb.value(QStringLiteral("User ID")));
    if (oleDb.contains(QStringLiteral("Password")))
        result += attribute(QStringLiteral("PWD"), oleDb.value(QStringLiteral("Password")));
    return result + driverOptions(family, driver);
}

QString passThroughConnectionString(const ConnectionString& oleDb) {
    QString result;
    for (const ConnectionString::Pair& pair : oleDb.pairs()) {
        if (pair.first.compare(QLatin1String("Provider"), Qt::CaseInsensitive) == 0)
            continue;
        if (pair.first.compare(QLatin1String("Driver"), Qt::CaseInsensitive) == 0)
            result += pair.first + u'=' + braced(pair.second) + u';';
        else
            result += attribute(pair.first, pair.second);
    }
    return result;
}

} // namespace ado::detail::odbc
