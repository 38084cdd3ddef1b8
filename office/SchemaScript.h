#pragma once

#include <QString>
#include <QStringList>

// The registration scripts of schema/, built into the program as the resource :/schema, and the
// statements they are made of.
namespace schema {

enum class Engine { Sqlite, SqlServer, PostgreSql };

// The whole text of a script: the tables for `engine`, or the demonstration data (one script that
// every engine runs).
QString tablesScript(Engine engine);
QString demoScript();

// The statements of a script, in order. Comment lines ("--") and sqlcmd commands (":") are left out;
// a statement ends at a line ending with ";" (not inside a "$$ ... $$" body) or at a "GO" line. When
// the script marks a section with "-- [tables]" and "-- [end tables]", only that section is taken:
// the SQL Server script's database, login and role are for sqlcmd and its administrator, not for the
// program.
QStringList statements(const QString& script);

} // namespace schema
