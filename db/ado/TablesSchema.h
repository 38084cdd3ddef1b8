#pragma once

#include "db/ado/ResultSet.h"

#include <QString>
#include <vector>

namespace ado::detail {

struct TableEntry {
    QString catalog;
    QString schema;
    QString name;
    QString type; // "TABLE", "VIEW", "SYSTEM TABLE", or what the engine calls it
};

// The rows of OpenSchema(adSchemaTables): TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE,
// ordered by type and name.
ResultSet tablesSchema(std::vector<TableEntry> tables);

} // namespace ado::detail
