#pragma once

#include <QString>

// The literal forms in which values are written into SQL text.
namespace sql {

// A single quote, the value with every single quote doubled, a single quote: O'Brien -> 'O''Brien'.
QString textLiteral(const QString& value);

} // namespace sql
