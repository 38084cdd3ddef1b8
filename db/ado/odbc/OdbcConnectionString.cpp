#include "db/ado/odbc/OdbcConnectionString.h"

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

bool isFreeTds(const QString& driver) {
    return driver.contains(QLatin1String("FreeTDS"), Qt::CaseInsensitive) ||
           driver.contains(QLatin1String("tdsodbc"), Qt::CaseInsensitive);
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

QString sqlServerConnectionString(const ConnectionString& oleDb, const SqlServerDriver& driver) {
    const QString server = normalisedServer(oleDb.value(QStringLiteral("Data Source")));
    QString result = QStringLiteral("DRIVER=") + braced(driver.name) + u';';
    if (isFreeTds(driver.name)) {
        // FreeTDS takes the port apart from the host; an instance stays in the server name.
        const qsizetype comma = server.indexOf(u',');
        if (comma >= 0) {
            result += attribute(QStringLiteral("SERVER"), server.left(comma).trimmed());
            result += attribute(QStringLiteral("PORT"), server.mid(comma + 1).trimmed());
        } else {
            result += attribute(QStringLiteral("SERVER"), server);
        }
    } else {
        result += attribute(QStringLiteral("SERVER"), server);
    }
    if (oleDb.contains(QStringLiteral("Initial Catalog")))
        result += attribute(QStringLiteral("DATABASE"), oleDb.value(QStringLiteral("Initial Catalog")));
    if (oleDb.contains(QStringLiteral("User ID")))
        result += attribute(QStringLiteral("UID"), oleDb.value(QStringLiteral("User ID")));
    if (oleDb.contains(QStringLiteral("Password")))
        result += attribute(QStringLiteral("PWD"), oleDb.value(QStringLiteral("Password")));
    if (isFreeTds(driver.name)) {
        result += attribute(QStringLiteral("TDS_Version"), driver.tdsVersion);
        result += attribute(QStringLiteral("ClientCharset"), QStringLiteral("UTF-8"));
    }
    return result;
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
