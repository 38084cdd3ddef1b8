#pragma once

#include "office/Result.h"
#include "office/SchemaScript.h"

#include <QString>

namespace ado {
class Connection;
}

namespace office {

// Creates the registration tables and the demonstration exam on an open connection, with the script
// for its engine (schema/sqlite.sql or the tables of schema/sqlserver.sql). Both operations are safe
// to repeat: tables and rows are added only when they are missing.
class RegistrationSchema {
public:
    // The engine behind a connection string: SQLite for "Data Source=sqlite:...".
    static schema::Engine engineOf(const QString& connectionString);

    // Each runs its script statement by statement and stops at the first failure. createTables also
    // brings a database made by an older version up to date (考场.座位数, 考生.签名, the unique 考场号);
    // while two of its rooms share a 考场号, it changes nothing and the failure names them.
    static Result<void> createTables(ado::Connection& connection);
    static Result<void> addDemoData(ado::Connection& connection);

private:
    static Result<void> run(ado::Connection& connection, const QString& script);
    static Result<void> roomNumbersUnique(ado::Connection& connection);
    static void addMissingColumns(ado::Connection& connection);
};

} // namespace office
