#include "platform/Settings.h"

namespace platform {

QString Settings::defaultOdbcDriver() {
    return QStringLiteral("SQL Server");
}

} // namespace platform
