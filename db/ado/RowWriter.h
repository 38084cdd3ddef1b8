#pragma once

#include "db/ado/Provider.h"
#include "db/ado/ResultSet.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace ado::detail {

class RecordsetData;

// The primary keys of the tables one recordset reads, asked of the engine once per table while the
// recordset is open (its columns are described once as well), not at every field change and update.
class PrimaryKeys {
public:
    const QStringList& of(Provider& provider, const QString& table);

private:
    QHash<QString, QStringList> byTable_; // lower-cased table names
};

// Stores the changed fields of a recordset's current row into its base table with one UPDATE of bound
// parameters. The row is found by the table's primary key when the recordset carries all of its
// columns, else by the original values of the recordset's other columns of that table (binary and long
// columns left out, since engines cannot compare them; a Null compared with IS NULL). Throws ado::Error
// when no row, or more than one row, matches. When the engine cannot tell how many rows the UPDATE
// changed (SQL Server under SET NOCOUNT ON), the row is looked for once more.
class RowWriter {
public:
    RowWriter(Provider& provider, const std::vector<ColumnInfo>& columns, PrimaryKeys& primaryKeys);

    void write(const RecordsetData& row);

    // Whether finding the row again may need the value that `column` held when it was read: a binary
    // column's is not needed when the table's primary key (all of it in the recordset, the column not
    // part of it) finds the row.
    bool needsOriginal(int column) const;
    // Whether every column the engine left unread (ColumnInfo::deferred) can be read from its row later.
    bool canReadDeferred() const;
    // What `column` holds in the stored row now, the row found by its table's primary key. Throws
    // ado::Error when no row matches.
    QVariant readStored(const RecordsetData& row, int column) const;

private:
    QString baseTableOfChanges(const RecordsetData& row) const;
    std::vector<int> comparableColumns(const QString& table) const;
    std::vector<int> primaryKeyColumns(const QString& table) const;
    Command rowCondition(const RecordsetData& row, const std::vector<int>& key) const;
    void verifyUnknownChange(const RecordsetData& row, const std::vector<int>& key,
                             const QString& quotedTable) const;
    qint64 countRows(const QString& quotedTable, const Command& where) const;

    Provider& provider_;
    const std::vector<ColumnInfo>& columns_;
    PrimaryKeys& primaryKeys_;
};

} // namespace ado::detail
