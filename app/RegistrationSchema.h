#pragma once

#include "app/SchemaScript.h"

#include <QString>

class DbOper;

// Creates the registration tables and the demonstration exam on the database that a DbOper has
// open, with the script for its engine (schema/sqlite.sql or the tables of schema/sqlserver.sql).
// Both operations are safe to repeat: tables and rows are added only when they are missing.
class RegistrationSchema {
public:
    // The engine behind the open connection: SQLite for a "Data Source=sqlite:..." string.
    static schema::Engine engineOf(DbOper& db);

    // Each runs its script statement by statement and stops at the first failure, whose description
    // goes to *error (when error is not null).
    static bool createTables(DbOper& db, QString* error);
    static bool addDemoData(DbOper& db, QString* error);

private:
    static bool run(DbOper& db, const QString& script, QString* error);
};
