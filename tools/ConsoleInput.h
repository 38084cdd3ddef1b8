#pragma once

#include <QString>
#include <optional>

namespace console {

// One line from standard input, without its line end. When standard input is a terminal, `prompt`
// goes to standard error first and the typed characters are not echoed. nullopt when nothing could be
// read (end of input before any character is an empty line, not a failure).
std::optional<QString> readSecretLine(const QString& prompt);

} // namespace console
