#pragma once

#include <QString>

// The literal forms in which values are written into SQL text. Every form leaves a value unable to
// change the statement around it: text is quote-doubled, and the bare forms are used only for values
// that consist of digits and separators.
namespace sql {

// A single quote, the value with every single quote doubled, a single quote: O'Brien -> 'O''Brien'.
QString textLiteral(const QString& value);

// An optional + or - sign, one or more digits, optionally a point and one or more digits, with
// spaces allowed around it.
bool isPlainNumber(const QString& value);
// Digits, spaces and the separators - / : . alone, with at least one digit.
bool isPlainDate(const QString& value);

// The value unchanged when it is a plain number, else its text literal.
QString numberLiteral(const QString& value);
// "#value#" when the value is a plain date, else its text literal.
QString hashDateLiteral(const QString& value);

// The null keyword as insert value lists spell it, and as assignments and comparisons spell it.
inline constexpr char16_t InsertNull[] = u"Null";
inline constexpr char16_t ConditionNull[] = u"null";

} // namespace sql
