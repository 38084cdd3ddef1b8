#include "office/RegistrationSchema.h"

#include "db/ado/Connection.h"
#include "db/ado/ConnectionString.h"
#include "db/ado/Recordset.h"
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
    if (Result<void> created = run(connection, schema::tablesScript(engineOf(connection.ConnectionString())));
        !created)
        return created;
    return guarded([&]() -> Result<void> {
        addMissingColumns(connection);
        return {};
    });
}

void RegistrationSchema::addMissingColumns(ado::Connection& connection) {
    // CREATE TABLE IF NOT EXISTS leaves an older table as it is; the embedded engine has no
    // "add column if missing", so the columns are looked up.
    ado::Recordset rs;
    rs.Open(QStringLiteral("select * from 考场 where 1 = 0"), connection, ado::adOpenStatic,
            ado::adLockReadOnly);
    for (int i = 0; i < rs.FieldCount(); ++i)
        if (rs.Fields(i).Name() == QStringLiteral("座位数"))
            return;
    rs.Close();
    connection.Execute(QStringLiteral("alter table 考场 add 座位数 int"));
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
