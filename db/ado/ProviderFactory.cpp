#include "db/ado/ProviderFactory.h"

#include "db/ado/ConnectionString.h"
#include "db/ado/Error.h"
#include "db/ado/Messages.h"
#include "db/ado/odbc/OdbcConnectionString.h"
#include "db/ado/odbc/OdbcProvider.h"
#include "db/ado/sqlite/SqliteProvider.h"
#include "platform/ProgramFolder.h"
#include "platform/Settings.h"

#include <QDir>

namespace ado::detail {

namespace {

bool isProvider(const QString& provider, QLatin1String name) {
    return provider.compare(name, Qt::CaseInsensitive) == 0 ||
           provider.compare(name + QLatin1String(".1"), Qt::CaseInsensitive) == 0;
}

// "sqlite:PATH" names an embedded database file, relative to the program folder unless absolute.
QString embeddedPath(const QString& dataSource) {
    const QString path = QDir::fromNativeSeparators(dataSource.mid(7).trimmed());
    if (path.isEmpty())
        throw Error(QStringLiteral("连接字符串的 Data Source 没有给出数据库文件的路径。"));
    return QDir::isAbsolutePath(path) ? path : platform::programFolder() + u'/' + path;
}

} // namespace

std::shared_ptr<Provider> openProvider(const QString& connectionString, int timeoutSeconds,
                                       bool createMissing) {
    const ConnectionString parsed = ConnectionString::parse(connectionString);
    const QString provider = parsed.value(QStringLiteral("Provider"));
    if (isProvider(provider, QLatin1String("SQLOLEDB"))) {
        const QString dataSource = parsed.value(QStringLiteral("Data Source"));
        if (ConnectionString::isEmbedded(dataSource))
            return std::make_shared<SqliteProvider>(embeddedPath(dataSource), timeoutSeconds, createMissing);
        const odbc::SqlServerDriver driver{platform::Settings::odbcDriver(),
                                           platform::Settings::tdsVersion()};
        return std::make_shared<odbc::OdbcProvider>(odbc::sqlServerConnectionString(parsed, driver),
                                                    timeoutSeconds, odbc::OdbcProvider::Quoting::Brackets);
    }
    if (isProvider(provider, QLatin1String("MSDASQL")))
        return std::make_shared<odbc::OdbcProvider>(odbc::passThroughConnectionString(parsed), timeoutSeconds,
                                                    odbc::OdbcProvider::Quoting::Driver);
    throw Error(messages::providerNotFound(provider));
}

} // namespace ado::detail
