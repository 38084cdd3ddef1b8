#include "app/RegistrationSchema.h"

#include "db/DbOper.h"
#include "db/ado/ConnectionString.h"
#include "db/ado/Error.h"

schema::Engine RegistrationSchema::engineOf(DbOper& db) {
    // Read the way the data-access layer reads it, so that a quoted Data Source counts too.
    const QString dataSource = ado::detail::ConnectionString::parse(db.Connection().ConnectionString())
                                   .value(QStringLiteral("Data Source"));
    return dataSource.startsWith(QStringLiteral("sqlite:"), Qt::CaseInsensitive) ? schema::Engine::Sqlite
                                                                                 : schema::Engine::SqlServer;
}

bool RegistrationSchema::createTables(DbOper& db, QString* error) {
    return run(db, schema::tablesScript(engineOf(db)), error);
}

bool RegistrationSchema::addDemoData(DbOper& db, QString* error) {
    return run(db, schema::demoScript(), error);
}

bool RegistrationSchema::run(DbOper& db, const QString& script, QString* error) {
    const auto fail = [error](const QString& description) {
        if (error)
            *error = description;
        return false;
    };
    const QStringList statements = schema::statements(script);
    if (statements.isEmpty())
        return fail(QStringLiteral("程序内置的数据库脚本缺失。"));
    if (!db.OpenDataBase(QString(), false, false))
        return fail(QStringLiteral("数据库连接失败！"));
    try {
        for (const QString& statement : statements)
            db.Connection().Execute(statement);
    } catch (const ado::Error& e) {
        return fail(e.Description());
    }
    return true;
}
