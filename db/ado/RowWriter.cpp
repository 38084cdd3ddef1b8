#include "db/ado/RowWriter.h"

#include "db/ado/Error.h"
#include "db/ado/Messages.h"
#include "db/ado/RecordsetData.h"

#include <algorithm>
#include <iterator>

namespace ado::detail {

namespace {

bool isComparable(DataTypeEnum type) {
    switch (type) {
    case adBinary:
    case adVarBinary:
    case adLongVarBinary:
    case adLongVarChar:
    case adLongVarWChar:
        return false;
    default:
        return true;
    }
}

bool sameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

const QStringList& PrimaryKeys::of(Provider& provider, const QString& table) {
    const QString name = table.toLower();
    auto found = byTable_.find(name);
    if (found == byTable_.end())
        found = byTable_.insert(name, provider.primaryKey(table));
    return *found;
}

RowWriter::RowWriter(Provider& provider, const std::vector<ColumnInfo>& columns, PrimaryKeys& primaryKeys)
    : provider_(provider), columns_(columns), primaryKeys_(primaryKeys) {}

QString RowWriter::baseTableOfChanges(const RecordsetData& row) const {
    QString table;
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (!row.isChanged(static_cast<int>(i)))
            continue;
        const ColumnInfo& column = columns_[i];
        if (column.baseTable.isEmpty() || column.baseColumn.isEmpty())
            throw Error(QStringLiteral("字段“%1”不是某个表中的列，不能更新。").arg(column.name));
        if (table.isEmpty())
            table = column.baseTable;
        else if (!sameName(table, column.baseTable))
            throw Error(QStringLiteral("一次更新只能修改同一个表中的字段。"));
    }
    return table;
}

std::vector<int> RowWriter::primaryKeyColumns(const QString& table) const {
    std::vector<int> key;
    for (const QString& keyColumn : primaryKeys_.of(provider_, table)) {
        int found = -1;
        for (size_t i = 0; i < columns_.size() && found < 0; ++i)
            if (sameName(columns_[i].baseTable, table) && sameName(columns_[i].baseColumn, keyColumn))
                found = static_cast<int>(i);
        if (found < 0)
            return {}; // the recordset lacks part of the key
        key.push_back(found);
    }
    return key;
}

std::vector<int> RowWriter::comparableColumns(const QString& table) const {
    std::vector<int> key;
    for (size_t i = 0; i < columns_.size(); ++i)
        if (sameName(columns_[i].baseTable, table) && !columns_[i].baseColumn.isEmpty() &&
            isComparable(columns_[i].type))
            key.push_back(static_cast<int>(i));
    if (key.empty())
        throw Error(QStringLiteral("表“%1”中没有可以用来找到这一行的列，不能更新。").arg(table));
    return key;
}

// "a = ? AND b IS NULL ...": the key columns with their original values.
Command RowWriter::rowCondition(const RecordsetData& row, const std::vector<int>& key) const {
    Command where;
    for (const int k : key) {
        const ColumnInfo& column = columns_[static_cast<size_t>(k)];
        const QVariant& original = row.originalValue(k);
        if (!where.text.isEmpty())
            where.text += QLatin1String(" AND ");
        if (!original.isValid()) {
            where.text += provider_.quoteIdentifier(column.baseColumn) + QLatin1String(" IS NULL");
            continue;
        }
        where.text += provider_.quoteIdentifier(column.baseColumn) + QLatin1String(" = ?");
        where.parameters.append(original);
        where.hints.push_back(column.type);
    }
    return where;
}

bool RowWriter::needsOriginal(int column) const {
    const ColumnInfo& info = columns_[static_cast<size_t>(column)];
    if (!isBinary(info.type) || info.baseTable.isEmpty() || info.baseColumn.isEmpty())
        return true;
    const std::vector<int> key = primaryKeyColumns(info.baseTable);
    return key.empty() || std::find(key.begin(), key.end(), column) != key.end();
}

bool RowWriter::canReadDeferred() const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (columns_[i].deferred && needsOriginal(static_cast<int>(i)))
            return false;
    return true;
}

QVariant RowWriter::readStored(const RecordsetData& row, int column) const {
    const ColumnInfo& info = columns_[static_cast<size_t>(column)];
    const Command where = rowCondition(row, primaryKeyColumns(info.baseTable));
    const ResultSet stored = provider_.query(Command{
        QStringLiteral("SELECT ") + provider_.quoteIdentifier(info.baseColumn) + QLatin1String(" FROM ") +
            provider_.quoteTable(info.baseTable) + QLatin1String(" WHERE ") + where.text,
        where.parameters, where.hints});
    if (stored.cells.empty())
        throw Error(messages::rowNotFound());
    return stored.cells.front();
}

void RowWriter::write(const RecordsetData& row) {
    const QString table = baseTableOfChanges(row);
    if (table.isEmpty())
        return; // nothing changed
    std::vector<int> key = primaryKeyColumns(table);
    const bool byPrimaryKey = !key.empty();
    if (!byPrimaryKey)
        key = comparableColumns(table);

    Command update;
    QString assignments;
    for (size_t i = 0; i < columns_.size(); ++i) {
        if (!row.isChanged(static_cast<int>(i)))
            continue;
        if (!assignments.isEmpty())
            assignments += QLatin1String(", ");
        assignments += provider_.quoteIdentifier(columns_[i].baseColumn) + QLatin1String(" = ?");
        update.parameters.append(row.rawValue(static_cast<int>(i)));
        update.hints.push_back(columns_[i].type);
    }

    const Command where = rowCondition(row, key);
    const QString quotedTable = provider_.quoteTable(table);
    if (!byPrimaryKey) {
        // Without a primary key the original values may match several rows; change none of them then.
        const qint64 matches = countRows(quotedTable, where);
        if (matches == 0)
            throw Error(messages::rowNotFound());
        if (matches > 1)
            throw Error(QStringLiteral("有 %1 行与要更新的记录相同，无法确定要更新哪一行，没有作任何修改。")
                            .arg(matches));
    }

    update.text = QStringLiteral("UPDATE ") + quotedTable + QLatin1String(" SET ") + assignments +
                  QLatin1String(" WHERE ") + where.text;
    update.parameters.append(where.parameters);
    update.hints.insert(update.hints.end(), where.hints.begin(), where.hints.end());
    const qint64 changed = provider_.execute(update);
    if (changed == 0)
        throw Error(messages::rowNotFound());
    if (changed < 0)
        verifyUnknownChange(row, key, quotedTable);
}

void RowWriter::verifyUnknownChange(const RecordsetData& row, const std::vector<int>& key,
                                    const QString& quotedTable) const {
    // Looked for by the key columns the update left alone: their values are exactly those sent, where a
    // changed value may come back as the engine stored it (rounded, padded). When every key column
    // changed, the statement that reported no error is trusted.
    std::vector<int> unchanged;
    std::copy_if(key.begin(), key.end(), std::back_inserter(unchanged),
                 [&](int k) { return !row.isChanged(k); });
    if (unchanged.empty())
        return;
    if (countRows(quotedTable, rowCondition(row, unchanged)) == 0)
        throw Error(messages::rowNotFound());
}

qint64 RowWriter::countRows(const QString& quotedTable, const Command& where) const {
    const ResultSet counted = provider_.query(
        Command{QStringLiteral("SELECT COUNT(*) FROM ") + quotedTable + QLatin1String(" WHERE ") + where.text,
                where.parameters, where.hints});
    return counted.cells.empty() ? 0 : counted.cells.front().toLongLong();
}

} // namespace ado::detail
