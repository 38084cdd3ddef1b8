#include "platform/Settings.h"

namespace platform {

QString Settings::defaultOdbcDriver() {
    return QStringLiteral("FreeTDS");
}

} // namespace platform
