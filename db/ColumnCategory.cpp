#include "db/ColumnCategory.h"

#include "db/SqlLiteral.h"

namespace sql {

QString insertValue(const QString& category, const QString& value) {
    if (value.isEmpty())
        return QString::fromUtf16(InsertNull);
    return category == NumberCategory ? numberLiteral(value) : textLiteral(value);
}

std::optional<QString> assignedValue(const QString& category, const QString& value) {
    if (category == NumberCategory)
        return value.isEmpty() ? QString::fromUtf16(ConditionNull) : numberLiteral(value);
    if (category == DateCategory)
        return value.isEmpty() ? QString::fromUtf16(ConditionNull) : textLiteral(value);
    if (category == TextCategory || category == BoolCategory)
        return textLiteral(value);
    return std::nullopt;
}

std::optional<QString> comparedValue(const QString& category, const QString& value) {
    if (category == NumberCategory)
        return u'=' + (value.isEmpty() ? QString::fromUtf16(ConditionNull) : numberLiteral(value));
    if (category == DateCategory)
        return u'=' + (value.isEmpty() ? QString::fromUtf16(ConditionNull) : hashDateLiteral(value));
    if (category == TextCategory)
        return u'=' + textLiteral(value);
    return std::nullopt;
}

std::optional<QString> lookupValue(const QString& category, const QString& value) {
    if (category == NumberCategory)
        return numberLiteral(value);
    if (category == DateCategory)
        return hashDateLiteral(value);
    if (category == TextCategory)
        return textLiteral(value);
    return std::nullopt;
}

} // namespace sql
