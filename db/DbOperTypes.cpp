#include "db/ColumnCategory.h"
#include "db/DbOper.h"
#include "db/DbOperSupport.h"
#include "db/ado/ValueText.h"

namespace {

// The text of `column` in the first row, empty when there is no row; a Null value cannot be turned
// into text.
QString firstRowText(const ado::RecordsetPtr& rs, const QString& column) {
    if (!rs || rs->Eof())
        return QString();
    const ado::Field field = rs->Fields(column);
    const QVariant value = field.Value();
    if (!value.isValid() || value.isNull())
        db::fail(QStringLiteral("字段“%1”的值为空（Null），无法转换为文本。").arg(field.Name()));
    return ado::valueText(value);
}

} // namespace

void DbOper::InitDataTypes() {
    struct Row {
        int code;
        qint16 matched;
        const char16_t* category;
        int second;
    };
    using namespace ado;
    using namespace sql;
    // Lookups take the first row whose second cell matches, so some rows are never found.
    static constexpr Row rows[] = {
        {adTinyInt, adTinyInt, NumberCategory, 3},
        {adSmallInt, adSmallInt, NumberCategory, 3},
        {adInteger, adInteger, NumberCategory, 3},
        {adBigInt, adBigInt, NumberCategory, 4},
        {adUnsignedTinyInt, adUnsignedTinyInt, NumberCategory, 4},
        {adUnsignedSmallInt, adUnsignedSmallInt, NumberCategory, 4},
        {adUnsignedInt, adUnsignedInt, NumberCategory, 4},
        {adUnsignedBigInt, adUnsignedBigInt, NumberCategory, 4},
        {adSingle, adSingle, NumberCategory, 6},
        {adDouble, adDouble, NumberCategory, 7},
        {adCurrency, adCurrency, NumberCategory, 5},
        {adDecimal, adDecimal, NumberCategory, 5},
        {adNumeric, adNumeric, NumberCategory, 5},
        {adBoolean, adBoolean, BoolCategory, 11},
        {adError, adError, ErrorCategory, 10},
        {adGUID, adGUID, GuidCategory, 15},
        {adDate, adDate, DateCategory, 8},
        {adDBDate, adDBDate, DateCategory, 8},
        {adDBTime, adDBTime, DateCategory, 8},
        {adDBTimeStamp, adDBTimeStamp, DateCategory, 8},
        {adDBTimeStamp, adDate, DateCategory, 8},
        {adBSTR, adBSTR, TextCategory, 10},
        {adBSTR, adWChar, TextCategory, 10},
        {adChar, adChar, TextCategory, 10},
        {adChar, adVarChar, TextCategory, 10},
        {adVarChar, adVarChar, TextCategory, 10},
        {adLongVarChar, adVarChar, TextCategory, 10},
        {adLongVarChar, adLongVarChar, TextCategory, 10},
        {adWChar, adWChar, TextCategory, 10},
        {adVarWChar, adWChar, TextCategory, 10},
        {adVarWChar, adVarWChar, TextCategory, 10},
        {adLongVarWChar, adLongVarWChar, TextCategory, 10},
        {adLongVarWChar, adWChar, TextCategory, 10},
        {adBinary, adBinary, BinaryCategory, 9},
        {adVarBinary, adVarBinary, BinaryCategory, 17},
        {adLongVarBinary, adVarBinary, BinaryCategory, 11},
        {adLongVarBinary, adLongVarBinary, BinaryCategory, 11},
    };
    static_assert(std::size(rows) == std::tuple_size_v<decltype(dataTypes_)>);
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        dataTypes_[i] = {QVariant(rows[i].code), QVariant::fromValue(rows[i].matched),
                         QVariant(QString::fromUtf16(rows[i].category)), QVariant(rows[i].second)};
    }
}

void DbOper::InitOperationSymbols() {
    static constexpr const char16_t* names[] = {u"等于",     u"不等于", u"小于",   u"小于等于", u"大于",
                                                u"大于等于", u"包含",   u"不包含", u"或",       u"与"};
    static constexpr const char16_t* texts[] = {u" = ",  u" <> ",   u" < ",        u" <= ", u" > ",
                                                u" >= ", u" like ", u" not like ", u" or ", u" and "};
    static_assert(std::size(names) == std::tuple_size_v<decltype(operationSymbols_)>);
    static_assert(std::size(texts) == std::size(names));
    for (std::size_t i = 0; i < std::size(names); ++i)
        operationSymbols_[i].name = QString::fromUtf16(names[i]);
    for (std::size_t i = 0; i < std::size(texts); ++i)
        operationSymbols_[i].sql = QString::fromUtf16(texts[i]);
}

QVariant DbOper::lookUpType(const TypeRow* rows, int count, int TypeID, qint16 ReturnType) {
    for (int i = 0; i < count; ++i) {
        const TypeRow& row = rows[i];
        if (!row.matchedCode.isValid() || row.matchedCode.toInt() != TypeID)
            continue;
        if (ReturnType == 2)
            return row.category;
        if (ReturnType == 3)
            return row.secondCode;
        return QVariant();
    }
    return QVariant();
}

QVariant DbOper::ReturnDataType(int TypeID, qint16 ReturnType) const {
    return lookUpType(dataTypes_.data(), int(dataTypes_.size()), TypeID, ReturnType);
}

QVariant DbOper::ReturnMoType(int TypeID, qint16 ReturnType) const {
    return lookUpType(moTypes_.data(), int(moTypes_.size()), TypeID, ReturnType);
}

QString DbOper::ReturnOperationSymbol(const QString& Str) const {
    for (const OperationRow& row : operationSymbols_) {
        if (row.name == Str)
            return row.sql;
    }
    return QString();
}

QString DbOper::columnCategory(const ado::RecordsetPtr& typeProbe, const QString& name) const {
    if (!typeProbe)
        db::fail(QStringLiteral("无法读取列“%1”的类型。").arg(name));
    return ReturnDataType(typeProbe->Fields(name).Type(), 2).toString();
}

QString DbOper::PurposeValues(const QString& TableName, const QString& FieldY, const QString& ValuesY,
                              const QString& FieldMD, bool Prompt) {
    using sql::SurroundingSpaces;
    return guarded(Prompt, QString(), [&] {
        ado::RecordsetPtr rs = runQuietly(QStringLiteral("select ") + FieldY + QStringLiteral(" from ") +
                                              TableName + QStringLiteral(" where 1=0"),
                                          SurroundingSpaces::Trimmed);
        const std::optional<QString> literal = sql::lookupValue(columnCategory(rs, FieldY), ValuesY);
        if (literal) {
            rs = runQuietly(QStringLiteral("select ") + FieldMD + QStringLiteral(" from ") + TableName +
                                QStringLiteral(" where ") + FieldY + u'=' + *literal,
                            SurroundingSpaces::Trimmed);
        }
        return firstRowText(rs, FieldMD);
    });
}

QString DbOper::PurposeValues2(const QString& TableName, const QString& whereStr, const QString& FieldMD,
                               bool Prompt) {
    return guarded(Prompt, QString(), [&] {
        QString statement = QStringLiteral("select ") + FieldMD + QStringLiteral(" from ") + TableName;
        if (!whereStr.isEmpty())
            statement += QStringLiteral(" where ") + whereStr;
        return firstRowText(runQuietly(statement, sql::SurroundingSpaces::Trimmed), FieldMD);
    });
}
