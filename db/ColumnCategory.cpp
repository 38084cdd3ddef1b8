#include "db/ColumnCategory.h"

#include "db/SqlLiteral.h"

namespace sql {

QString insertValue(const QString& category, const QString& value) {
    if (value.isEmpty())
        return QString::fromUtf16(insertNull);
    return category == numberCategory ? numberLiteral(value) : textLiteral(value);
}

std::optional<QString> assignedValue(const QString& category, const QString& value) {
    if (category == numberCategory)
        return value.isEmpty() ? QString::fromUtf16(conditionNull) : numberLiteral(value);
    if (category == dateCategory)
        return value.isEmpty() ? QString::fromUtf16(conditionNull) : textLiteral(value);
    if (category == textCategory || category == boolCategory)
        return textLiteral(value);
    return std::nullopt;
}

std::optional<QString> comparedValue(const QString& category, const QString& value) {
    if (category == numberCategory)
        return u'=' + (value.isEmpty() ? QString::fromUtf16(conditionNull) : numberLiteral(value));
    if (category == dateCategory)
        return u'=' + (value.isEmpty() ? QString::fromUtf16(conditionNull) : hashDateLiteral(value));
    if (category == textCategory)
        return u'=' + textLiteral(value);
    return std::nullopt;
}

std::optional<QString> lookupValue(const QString& category, const QString& value) {
    if (category == numberCategory)
        return numberLiteral(value);
    if (category == dateCategory)
        return hashDateLiteral(value);
    if (category == textCategory)
        return textLiteral(value);
    return std::nullopt;
}

} // namespace sql
