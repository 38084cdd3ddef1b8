#pragma once

#include <QString>

namespace ado::detail::odbc {

// The table of a plain "select ... from TABLE [where ...] [order by ...]" over one table (a bare,
// [bracketed] or "quoted" name, possibly with a schema); empty for anything else (joins, several
// tables, sub-queries, unions). What '...' literals hold never changes the answer.
QString singleTableOfSelect(const QString& statement);

} // namespace ado::detail::odbc
