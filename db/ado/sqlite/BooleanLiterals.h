#pragma once

#include <QSet>
#include <QString>
#include <functional>

namespace ado::detail {

// SQL Server stores the texts 'True' and 'False' that the client writes into a bit column as 1 and 0;
// SQLite would keep the text. This rewrites, in one INSERT ... VALUES or UPDATE ... SET statement, each
// value that is exactly such a text literal (any letter case, as SQL Server reads it) and goes into a
// boolean column of the table, as 1 or 0. Everything else, and every other statement, is returned as
// it is. So the embedded engine writes each row once, with the flags as the back office reads them.
//
// booleanColumns(table) gives the table's boolean columns, lower-cased (empty for an unknown table).
QString rewriteBooleanLiterals(const QString& sql,
                               const std::function<QSet<QString>(const QString&)>& booleanColumns);

} // namespace ado::detail
