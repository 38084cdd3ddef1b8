#pragma once

#include "db/ado/Types.h"

#include <QString>
#include <optional>

namespace ado::detail {

// The ADO type code of a SQLite column from its declared type, read with SQL Server's type names
// (case-insensitive; a length such as "(50)" or "(max)" is ignored), so that one schema script serves
// both engines. Types SQL Server lacks follow SQLite's affinity rules. Empty when nothing is declared.
std::optional<DataTypeEnum> typeOfDeclaration(const QString& declaredType);

// The code for a value without a declared type (an expression), from its SQLite storage class.
DataTypeEnum typeOfStorageClass(int sqliteType);

} // namespace ado::detail
