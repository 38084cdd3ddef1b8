#include "platform/Settings.h"

#include "platform/ProgramFolder.h"

#include <QFileInfo>
#include <QSettings>

namespace platform {

QString Settings::value(const char* environmentName, const QString& iniKey, const QString& fallback) {
    if (qEnvironmentVariableIsSet(environmentName))
        return qEnvironmentVariable(environmentName);
    const QString iniPath = programPath(QStringLiteral("Model/Settings.ini"));
    if (QFileInfo::exists(iniPath)) {
        QSettings ini(iniPath, QSettings::IniFormat);
        const QString key = QStringLiteral("Qinglan/") + iniKey;
        if (ini.contains(key))
            return ini.value(key).toString();
    }
    return fallback;
}

QString Settings::configKey() {
    return value("QINGLAN_CONFIG_KEY", QStringLiteral("ConfigKey"), QStringLiteral("KESTA"));
}

QString Settings::odbcDriver() {
    return value("QINGLAN_ODBC_DRIVER", QStringLiteral("OdbcDriver"), defaultOdbcDriver());
}

QString Settings::tdsVersion() {
    return value("QINGLAN_TDS_VERSION", QStringLiteral("TdsVersion"), QStringLiteral("7.4"));
}

QString Settings::codePage() {
    return value("QINGLAN_CODEPAGE", QStringLiteral("CodePage"), QStringLiteral("GBK"));
}

QString Settings::printer() {
    return value("QINGLAN_PRINTER", QStringLiteral("Printer"), QString());
}

} // namespace platform
