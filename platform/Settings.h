#pragma once

#include <QString>

namespace platform {

// Deployment settings. Each is read from its environment variable, else from Model/Settings.ini in the
// program folder (key = value lines in a [Qinglan] group), else it takes its default.
//
// | setting          | environment           | Settings.ini key | default                 |
// | ConfigKey        | QINGLAN_CONFIG_KEY    | ConfigKey        | "KESTA"                 |
// | ODBC driver      | QINGLAN_ODBC_DRIVER   | OdbcDriver       | defaultOdbcDriver()     |
// | TDS version      | QINGLAN_TDS_VERSION   | TdsVersion       | "7.4"                   |
// | ANSI code page   | QINGLAN_CODEPAGE      | CodePage         | "GBK"                   |
// | printer          | QINGLAN_PRINTER       | Printer          | "" (the default printer)|
class Settings {
public:
    static QString configKey();
    static QString odbcDriver();
    // The ODBC driver for SQL Server that every machine of the system has: "FreeTDS" on Linux
    // (Debian's tdsodbc), "SQL Server" on Windows (the one that comes with Windows).
    static QString defaultOdbcDriver();
    static QString tdsVersion();
    static QString codePage();
    // Empty: the system's default printer; "pdf:PATH": the print job goes to that PDF file;
    // anything else: the name of a printer queue.
    static QString printer();

    // The value of one setting by its Settings.ini key, with the lookup order above.
    static QString value(const char* environmentName, const QString& iniKey, const QString& fallback);
};

} // namespace platform
