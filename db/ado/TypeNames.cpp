#include "db/ado/TypeNames.h"

#include <QHash>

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

QString bareTypeName(const QString& declaredType) {
    QString name = declaredType.toLower();
    const qsizetype parenthesis = name.indexOf(u'(');
    if (parenthesis >= 0)
        name.truncate(parenthesis);
    return name.simplified();
}

std::optional<DataTypeEnum> typeOfSqlServerName(const QString& name) {
    const auto found = namedTypes().constFind(bareTypeName(name));
    if (found == namedTypes().constEnd())
        return std::nullopt;
    return found.value();
}

} // namespace ado::detail
