#pragma once

#include "office/Result.h"
#include "office/SchemaScript.h"

#include <QString>

namespace ado {
class Connection;
}

namespace office {

// Creates the registration tables and the demonstration exam on an open connection, with the script
// for the kind of server behind it (schema/sqlite.sql, schema/postgresql.sql or the tables of
// schema/sqlserver.sql). Safe to repeat: tables and rows are added only when they are missing.
class RegistrationSchema {
public:
    // The engine behind an open connection, as its provider learned it from the server.
    static schema::Engine engineOf(const ado::Connection& connection);

    // The table in which the office updates a candidate's columns other than 照片: 考生 itself, but on
    // the embedded engine, where 考生 is a view, 考生记录 behind it, so that no update reads the photo.
    static QString candidateRows(const ado::Connection& connection);

    enum class Demo { Without, With };

    // Runs the tables' script statement by statement (with Demo::With then the demonstration exam's),
    // all in one transaction: the first failure, or a program stopped half-way, leaves the database as
    // it was (SQLite and SQL Server both take tables, indexes and triggers inside a transaction). Also
    // brings a database made by an older version up to date (考场.座位数, 考生.签名, 考生.提交时间 with its
    // trigger, 操作记录.报名表, the unique 考场号, on the embedded engine the photos in a table of their
    // own: PhotoTable);
    // while two of its rooms share a 考场号, nothing is changed and the failure names them. A PostgreSQL
    // database in another encoding than UTF-8 is refused before anything is made. On PostgreSQL the
    // passwords move out of 考生 into the verifiers that only the sign-in functions read.
    static Result<void> createTables(ado::Connection& connection, Demo demo = Demo::Without);

private:
    static void run(ado::Connection& connection, const QStringList& statements);
    static Result<void> holdsEveryCharacter(ado::Connection& connection); // PostgreSQL: a UTF-8 database
    static Result<void> roomNumbersUnique(ado::Connection& connection);
    static Result<void> hashPlainPasswords(ado::Connection& connection); // PostgreSQL: passwords as typed
    static void addMissingColumns(ado::Connection& connection);          // SQLite: the script cannot add them
};

} // namespace office
