#include "db/ado/sqlite/DeclaredType.h"

#include "db/ado/TypeNames.h"

#include <sqlite3.h>

namespace ado::detail {

std::optional<DataTypeEnum> typeOfDeclaration(const QString& declaredType) {
    const QString name = bareTypeName(declaredType);
    if (name.isEmpty())
        return std::nullopt;
    if (const std::optional<DataTypeEnum> named = typeOfSqlServerName(name))
        return named;
    // SQLite's affinity rules, in their order.
    if (name.contains(QLatin1String("int")))
        return adInteger;
    if (name.contains(QLatin1String("char")) || name.contains(QLatin1String("clob")) ||
        name.contains(QLatin1String("text")))
        return adVarWChar;
    if (name.contains(QLatin1String("blob")))
        return adLongVarBinary;
    if (name.contains(QLatin1String("real")) || name.contains(QLatin1String("floa")) ||
        name.contains(QLatin1String("doub")))
        return adDouble;
    return adNumeric;
}

DataTypeEnum typeOfStorageClass(int sqliteType) {
    switch (sqliteType) {
    case SQLITE_INTEGER:
        return adBigInt;
    case SQLITE_FLOAT:
        return adDouble;
    case SQLITE_BLOB:
        return adLongVarBinary;
    default:
        return adVarWChar;
    }
}

} // namespace ado::detail
