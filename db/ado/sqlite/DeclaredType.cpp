#include "db/ado/sqlite/DeclaredType.h"

#include <QHash>
#include <sqlite3.h>

namespace ado::detail {

namespace {

const QHash<QString, DataTypeEnum>& namedTypes() {
    static const QHash<QString, DataTypeEnum> types{
        {QStringLiteral("nvarchar"), adVarWChar},
        {QStringLiteral("varchar"), adVarChar},
        {QStringLiteral("char"), adChar},
        {QStringLiteral("nchar"), adWChar},
        {QStringLiteral("text"), adLongVarChar},
        {QStringLiteral("ntext"), adLongVarWChar},
        {QStringLiteral("int"), adInteger},
        {QStringLiteral("integer"), adInteger},
        {QStringLiteral("smallint"), adSmallInt},
        {QStringLiteral("tinyint"), adUnsignedTinyInt},
        {QStringLiteral("bigint"), adBigInt},
        {QStringLiteral("bit"), adBoolean},
        {QStringLiteral("boolean"), adBoolean},
        {QStringLiteral("decimal"), adNumeric},
        {QStringLiteral("numeric"), adNumeric},
        {QStringLiteral("money"), adCurrency},
        {QStringLiteral("smallmoney"), adCurrency},
        {QStringLiteral("float"), adDouble},
        {QStringLiteral("double"), adDouble},
        {QStringLiteral("double precision"), adDouble},
        {QStringLiteral("real"), adSingle},
        {QStringLiteral("datetime"), adDBTimeStamp},
        {QStringLiteral("datetime2"), adDBTimeStamp},
        {QStringLiteral("smalldatetime"), adDBTimeStamp},
        {QStringLiteral("date"), adDBDate},
        {QStringLiteral("time"), adDBTime},
        {QStringLiteral("binary"), adBinary},
        {QStringLiteral("varbinary"), adVarBinary},
        {QStringLiteral("image"), adLongVarBinary},
        {QStringLiteral("blob"), adLongVarBinary},
        {QStringLiteral("uniqueidentifier"), adGUID},
    };
    return types;
}

} // namespace

std::optional<DataTypeEnum> typeOfDeclaration(const QString& declaredType) {
    QString name = declaredType.toLower();
    const qsizetype parenthesis = name.indexOf(u'(');
    if (parenthesis >= 0)
        name.truncate(parenthesis);
    name = name.simplified();
    if (name.isEmpty())
        return std::nullopt;
    const auto found = namedTypes().constFind(name);
    if (found != namedTypes().constEnd())
        return found.value();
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
