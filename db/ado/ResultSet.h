#pragma once

#include "db/ado/Types.h"
#include "db/ado/Unread.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <vector>

namespace ado::detail {

// What a provider knows about one column of a result.
struct ColumnInfo {
    QString name;
    DataTypeEnum type = adVarWChar;
    QString baseTable;     // the table the column comes from, empty for an expression
    QString baseColumn;    // its name in that table
    bool deferred = false; // the engine left the values unread: each cell holds unreadValue()
};

// A whole result, fetched at once: the cells row after row in one flat vector (one allocation for the
// table instead of one per row). Cells hold the engine's raw values: invalid for Null, qlonglong,
// double, QString or QByteArray.
struct ResultSet {
    std::vector<ColumnInfo> columns;
    QList<QVariant> cells; // relocatable: growing moves memory, not element by element

    qint64 rowCount() const {
        return columns.empty() ? 0 : static_cast<qint64>(cells.size() / columns.size());
    }
};

} // namespace ado::detail
