#pragma once

#include <QString>
#include <optional>

// The column categories that dataTypes_ maps type codes to, and the form in which each statement
// builder writes a value of a column of that category. An empty category is a type without one.
namespace sql {

inline constexpr char16_t NumberCategory[] = u"数字";
inline constexpr char16_t TextCategory[] = u"文本";
inline constexpr char16_t DateCategory[] = u"日期";
inline constexpr char16_t BoolCategory[] = u"Bool";
inline constexpr char16_t ErrorCategory[] = u"adError";
inline constexpr char16_t GuidCategory[] = u"adGUID";
inline constexpr char16_t BinaryCategory[] = u"adBinary";

// An empty value is the empty text exactly (a value of spaces is not empty).

// A value in an insert's value list: a plain number bare for numbers, else a text literal; Null
// when empty.
QString insertValue(const QString& category, const QString& value);
// The right side of an update assignment, or nothing when the column is left out of the update.
std::optional<QString> assignedValue(const QString& category, const QString& value);
// What follows the column name in a duplicate check ("=" and the value), or nothing when the column
// is not compared.
std::optional<QString> comparedValue(const QString& category, const QString& value);
// The value in a single-value lookup's condition, or nothing when the lookup runs no query for it.
std::optional<QString> lookupValue(const QString& category, const QString& value);

} // namespace sql
