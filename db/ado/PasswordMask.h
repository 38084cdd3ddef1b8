#pragma once

#include <QString>

namespace ado {

// The text with the value of every "Password=" and "PWD=" key (any case) replaced by asterisks, so
// that a message quoting a connection string never shows its password.
QString maskPasswords(const QString& text);

} // namespace ado
