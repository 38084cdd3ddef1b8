#pragma once

#include <QString>

namespace office {

// The message for a print of `document` (准考证, 签到表, ...) to `target` that failed with `error`:
// the file named for a "pdf:PATH" target, the printer's failure otherwise.
QString printFailure(const QString& document, const QString& target, const QString& error);

} // namespace office
