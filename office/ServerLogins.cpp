#include "office/ServerLogins.h"

#include "office/Database.h"
#include "office/Guarded.h"
#include "office/ScramVerifier.h"
#include "office/Statements.h"

namespace office {

namespace {

// PostgreSQL keeps 63 bytes of a name and cuts a longer one short without an error; SQL Server's
// QUOTENAME takes 128 characters.
constexpr int postgresNameBytes = 63;
constexpr int sqlServerNameCharacters = 128;

Failure nameTaken(const QString& name) {
    return Failure{QStringLiteral("登录名 %1 已经存在。").arg(name)};
}

Failure roleMissing(const QString& role) {
    return Failure{
        QStringLiteral("数据库中没有角色 %1：请先运行 init-db（SQL Server 上先运行 sqlserver.sql）。")
            .arg(role)};
}

void addOnPostgres(ado::Connection& connection, const QString& name, const QString& password,
                   const QString& role) {
    if (name.toUtf8().size() > postgresNameBytes)
        throw Refusal{Failure{
            QStringLiteral("登录名太长：PostgreSQL 的名称最多 %1 个字节（UTF-8）。").arg(postgresNameBytes)}};
    // psqlODBC takes a login name only bare in its connection string (it keeps the braces that would
    // quote one), so no client could log in with a name that needs them.
    if (name.contains(u';') || name.contains(u'{') || name.contains(u'}'))
        throw Refusal{Failure{
            QStringLiteral("登录名不能含有“;”“{”“}”：PostgreSQL 的 ODBC 驱动程序无法用这样的名称登录。")}};
    if (!statements::firstValue(connection, QStringLiteral("select 1 from pg_roles where rolname = ?"),
                                {role}))
        throw Refusal{roleMissing(role)};
    if (statements::firstValue(connection, QStringLiteral("select 1 from pg_roles where rolname = ?"),
                               {name}))
        throw Refusal{nameTaken(name)};
    // The server gets the password's SCRAM verifier, never the password: a statement that fails is
    // written to the server's log whole.
    if (!ScramVerifier::accepts(password))
        throw Refusal{Failure{QStringLiteral("PostgreSQL 登录名的密码只能由 ASCII 字母、数字、空格和符号组成"
                                             "（密码不以明文发给服务器，其他字符无法在本机换算）。")}};
    const QString verifier = ScramVerifier::of(password);
    if (verifier.isEmpty())
        throw Refusal{Failure{QStringLiteral("无法生成密码的校验值（随机数不可用）。")}};
    const QString create = statements::text(
        statements::scalar(connection,
                           QStringLiteral("select format('CREATE ROLE %I LOGIN PASSWORD %L IN ROLE %I', "
                                          "?::text, ?::text, ?::text)"),
                           {name, verifier, role}));
    statements::execute(connection, create);
    if (role == ServerLogins::roleName(ServerLogins::Role::Door))
        statements::execute(
            connection,
            statements::text(statements::scalar(
                connection,
                QStringLiteral("select format('ALTER ROLE %I IN DATABASE %I SET search_path = 门口, %I', "
                               "?::text, current_database(), current_schema())"),
                {name})));
}

void addOnSqlServer(ado::Connection& connection, const QString& name, const QString& password,
                    const QString& role) {
    if (name.size() > sqlServerNameCharacters || password.size() > sqlServerNameCharacters)
        throw Refusal{Failure{
            QStringLiteral("登录名和密码在 SQL Server 上最多 %1 个字符。").arg(sqlServerNameCharacters)}};
    if (!statements::firstValue(
            connection, QStringLiteral("select 1 where DATABASE_PRINCIPAL_ID(?) is not null"), {role}))
        throw Refusal{roleMissing(role)};
    if (statements::firstValue(
            connection,
            QStringLiteral("select 1 where SUSER_ID(?) is not null or DATABASE_PRINCIPAL_ID(?) is "
                           "not null"),
            {name, name}))
        throw Refusal{nameTaken(name)};
    const QString quotedName =
        statements::text(statements::scalar(connection, QStringLiteral("select QUOTENAME(?)"), {name}));
    const QString quotedPassword = statements::text(
        statements::scalar(connection, QStringLiteral("select QUOTENAME(?, '''')"), {password}));
    const QString database =
        statements::text(statements::scalar(connection, QStringLiteral("select QUOTENAME(DB_NAME())")));
    // A login is a server's object, which SQL Server makes outside any transaction: when the user or the
    // membership cannot be made, the new login goes again.
    statements::execute(connection,
                        QStringLiteral("CREATE LOGIN %1 WITH PASSWORD = N%2, DEFAULT_DATABASE = %3")
                            .arg(quotedName, quotedPassword, database));
    try {
        statements::execute(connection, QStringLiteral("CREATE USER %1 FOR LOGIN %1").arg(quotedName));
        statements::execute(connection, QStringLiteral("ALTER ROLE %1 ADD MEMBER %2").arg(role, quotedName));
    } catch (const ado::Error&) {
        try {
            statements::execute(connection, QStringLiteral("DROP USER IF EXISTS %1").arg(quotedName));
            statements::execute(connection, QStringLiteral("DROP LOGIN %1").arg(quotedName));
        } catch (const ado::Error&) {
        }
        throw;
    }
}

} // namespace

QString ServerLogins::roleName(Role role) {
    switch (role) {
    case Role::Client:
        return QStringLiteral("qinglan_client_role");
    case Role::Office:
        break;
    case Role::Door:
        return QStringLiteral("qinglan_door_role");
    }
    return QStringLiteral("qinglan_office_role");
}

Result<void> ServerLogins::add(Role role, const QString& name, const QString& password) {
    if (name.trimmed().isEmpty() || name != name.trimmed())
        return Failure{QStringLiteral("登录名不能为空，前后也不能有空格。")};
    if (password.isEmpty())
        return Failure{QStringLiteral("密码不能为空。")};
    return guarded([&]() -> Result<void> {
        ado::Connection& connection = database_.connection();
        const schema::Engine engine = database_.engine();
        if (engine == schema::Engine::Sqlite)
            return Failure{
                QStringLiteral("内嵌数据库没有登录名：add-login 只用于 PostgreSQL 和 SQL Server。")};
        if (role == Role::Door && engine != schema::Engine::PostgreSql)
            return Failure{
                QStringLiteral("门口的登录名只用于 PostgreSQL（其他数据库上门口用后台的登录名）。")};
        if (engine == schema::Engine::PostgreSql)
            addOnPostgres(connection, name, password, roleName(role));
        else
            addOnSqlServer(connection, name, password, roleName(role));
        return {};
    });
}

} // namespace office
