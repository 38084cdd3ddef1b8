#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace ado::detail {

// How an engine takes the flags that SQL Server takes in both forms, the texts 'True' and 'False' and
// the numbers 1 and 0, into a bit column.
enum class FlagLiterals {
    Numbers,  // the embedded engine: 1 and 0 (it would keep the texts as texts)
    Keywords, // PostgreSQL: true and false (it takes the texts, but refuses a number for a boolean)
};

// Rewrites, in one INSERT ... VALUES or UPDATE ... SET statement, each value that goes into a boolean
// column of the table and is exactly a literal of the form the engine does not take: for Numbers the
// texts 'True' and 'False' (any letter case, as SQL Server reads them) as 1 and 0, for Keywords the
// numbers 1 and 0 as true and false. Everything else, and every other statement, is returned as it is.
// So the embedded engine writes each row once, with the flags as the back office reads them, and
// PostgreSQL takes SQL Server's numbers for a flag.
//
// booleanColumns(table) gives the table's boolean columns, lower-cased (empty for an unknown table);
// `table` is the name as the statement writes it, without its quotes. With columnsOf(table), the
// table's columns in their order, an insert without a column list is rewritten too; without it such an
// insert is left as it is.
QString rewriteBooleanLiterals(const QString& sql,
                               const std::function<QSet<QString>(const QString&)>& booleanColumns,
                               FlagLiterals engineTakes = FlagLiterals::Numbers,
                               const std::function<QStringList(const QString&)>& columnsOf = {});

} // namespace ado::detail
