#pragma once

#include "db/ado/Types.h"

#include <QString>
#include <optional>

namespace ado::detail {

// A type name lower-cased, without its length ("NVARCHAR (50)" -> "nvarchar").
QString bareTypeName(const QString& declaredType);

// The ADO type code that SQL Server's OLE DB provider reports for a column of this SQL Server type name
// (case-insensitive, length ignored; also SQLite's own INTEGER, REAL, TEXT, BLOB); empty for names
// that are not among them.
std::optional<DataTypeEnum> typeOfSqlServerName(const QString& name);

} // namespace ado::detail
