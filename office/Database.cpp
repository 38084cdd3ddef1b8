#include "office/Database.h"

#include "db/ado/ConnectionString.h"
#include "office/Guarded.h"
#include "office/RegistrationSchema.h"

namespace office {

namespace {

constexpr int connectionTimeoutSeconds = 5; // as the client waits

} // namespace

QString Database::connectionString(const ConnectionConfig& config) {
    using ado::ConnectionString;
    return QStringLiteral("Provider=SQLOLEDB.1;Password=") + ConnectionString::writeValue(config.password) +
           QStringLiteral(";Persist Security Info=True;User ID=") +
           ConnectionString::writeValue(config.login) + QStringLiteral(";Initial Catalog=") +
           ConnectionString::writeValue(config.database) + QStringLiteral(";Data Source=") +
           ConnectionString::writeValue(config.server);
}

Result<std::unique_ptr<Database>> Database::open(Creation creation) {
    Result<ConnectionConfig> config = ConfigFile::read(ConfigFile::officeConnectionPath());
    if (!config)
        return config.failure();
    return open(config.value(), creation);
}

Result<std::unique_ptr<Database>> Database::open(const ConnectionConfig& config, Creation creation) {
    std::unique_ptr<Database> database(new Database(config));
    try {
        database->connection_.setConnectionString(connectionString(config));
        database->connection_.setCreateMissingDatabase(creation == Creation::CreateMissing);
        database->connection_.setConnectionTimeout(connectionTimeoutSeconds);
        database->connection_.Open();
    } catch (const ado::Error& e) {
        return Failure{QStringLiteral("数据库连接失败（服务器 %1，数据库 %2）：%3")
                           .arg(config.server, config.database, engineMessage(e.Description()))};
    }
    return database;
}

schema::Engine Database::engine() const {
    return RegistrationSchema::engineOf(connection_);
}

} // namespace office
