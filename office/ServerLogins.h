#pragma once

#include "office/Result.h"

#include <QString>

namespace office {

class Database;

// Logins of the database server in one of the roles that the schema scripts make
// (qinglan_client_role, qinglan_office_role, on PostgreSQL also qinglan_door_role): what an
// administrator gives the client's machines, the office and the exam door. The name is quoted as an
// identifier and the password as a literal by the server itself (PostgreSQL's format %I and %L, SQL Server's
// QUOTENAME), from bound values; neither is ever pasted into a statement by hand. The embedded engine has no
// logins.
class ServerLogins {
public:
    enum class Role { Client, Office, Door };

    explicit ServerLogins(Database& database) : database_(database) {}

    // A new login `name` with `password`, a member of `role` (on SQL Server also a user of the
    // database; a door's login, PostgreSQL only, finds the door's view of 考生 first on its search
    // path in this database). Refused when the name is taken, the role is missing (init-db or the script has
    // not run) or the name does not fit the server's identifiers.
    Result<void> add(Role role, const QString& name, const QString& password);

    static QString roleName(Role role); // qinglan_client_role, qinglan_office_role or qinglan_door_role

private:
    Database& database_;
};

} // namespace office
