#include "db/ado/TablesSchema.h"

#include <algorithm>

namespace ado::detail {

ResultSet tablesSchema(std::vector<TableEntry> tables) {
    std::sort(tables.begin(), tables.end(), [](const TableEntry& a, const TableEntry& b) {
        if (a.type != b.type)
            return a.type < b.type;
        return a.name < b.name;
    });
    ResultSet result;
    for (const char* name : {"TABLE_CATALOG", "TABLE_SCHEMA", "TABLE_NAME", "TABLE_TYPE"})
        result.columns.push_back(ColumnInfo{QString::fromLatin1(name), adVarWChar, {}, {}});
    result.cells.reserve(static_cast<qsizetype>(tables.size()) * 4);
    const auto textOrNull = [](const QString& text) { return text.isEmpty() ? QVariant() : QVariant(text); };
    for (const TableEntry& table : tables) {
        result.cells.push_back(textOrNull(table.catalog));
        result.cells.push_back(textOrNull(table.schema));
        result.cells.emplace_back(table.name);
        result.cells.emplace_back(table.type);
    }
    return result;
}

} // namespace ado::detail
