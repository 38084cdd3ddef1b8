#pragma once

#include <QString>

// How DbOper decides whether a statement text is an action statement (executed, no rows) or a query
// (opened as a recordset), and what text a query opens.
namespace sql {

enum class StatementKind { Action, Query };

// Whether the classification first removes the statement's surrounding spaces (Query does, QueryR
// does not, so leading spaces can push a keyword out of the inspected head).
enum class SurroundingSpaces { Trimmed, Kept };

// Action when one of insert, update, delete, into, alter, backup, kill, restore, drop, create lies
// wholly inside the first 10 characters of the lower-cased text; otherwise a query.
StatementKind classifyStatement(const QString& statement, SurroundingSpaces spaces);

// What a query opens: the statement itself when, after leading spaces, it begins with "select" (any
// case), else "select * from " in front of it, so a bare table name (and where clause) reads the table.
QString querySource(const QString& statement);

} // namespace sql
