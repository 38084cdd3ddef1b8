#include "office/RegistrationSchema.h"

#include "db/ado/Connection.h"
#include "db/ado/ConnectionString.h"
#include "office/Guarded.h"

namespace office {

schema::Engine RegistrationSchema::engineOf(const QString& connectionString) {
    // Read the way the data-access layer reads it, so that a quoted Data Source counts too.
    const QString dataSource =
        ado::ConnectionString::parse(connectionString).value(QStringLiteral("Data Source"));
    return dataSource.startsWith(QStringLiteral("sqlite:"), Qt::CaseInsensitive) ? schema::Engine::Sqlite
                                                                                 : schema::Engine::SqlServer;
}

Result<void> RegistrationSchema::createTables(ado::Connection& connection) {
    return run(connection, schema::tablesScript(engineOf(connection.ConnectionString())));
}

Result<void> RegistrationSchema::addDemoData(ado::Connection& connection) {
    return run(connection, schema::demoScript());
}

Result<void> RegistrationSchema::run(ado::Connection& connection, const QString& script) {
    const QStringList statements = schema::statements(script);
    if (statements.isEmpty())
        return Failure{QStringLiteral("程序内置的数据库脚本缺失。")};
    return guarded([&]() -> Result<void> {
        for (const QString& statement : statements)
            connection.Execute(statement);
        return {};
    });
}

} // namespace office
