#include "db/ado/odbc/OdbcDriverFamily.h"

#include "db/ado/odbc/OdbcApi.h"

#include <QFileInfo>

namespace ado::detail::odbc {

namespace {

// The library registered for the driver `name` ("Driver=" among the attributes that SQLDrivers lists
// for it); empty when the driver manager does not know the name.
QString libraryOf(const QString& name) {
    SQLHENV environment = SQL_NULL_HANDLE;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment)))
        return {};
    SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION,
                  reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(SQL_OV_ODBC3)), 0);
    QString library;
    QString driver;
    QStringList attributes;
    for (SQLUSMALLINT direction = SQL_FETCH_FIRST;
         library.isEmpty() && nextDriver(environment, direction, driver, attributes);
         direction = SQL_FETCH_NEXT) {
        if (driver.compare(name, Qt::CaseInsensitive) != 0)
            continue;
        for (const QString& attribute : attributes)
            if (attribute.startsWith(QLatin1String("Driver="), Qt::CaseInsensitive))
                library = attribute.mid(7).trimmed();
    }
    SQLFreeHandle(SQL_HANDLE_ENV, environment);
    return library;
}

} // namespace

DriverFamily driverFamilyOfName(const QString& nameOrLibrary) {
    const QString name = QFileInfo(nameOrLibrary).fileName();
    const auto has = [&](QLatin1String word) { return name.contains(word, Qt::CaseInsensitive); };
    if (has(QLatin1String("FreeTDS")) || has(QLatin1String("tdsodbc")))
        return DriverFamily::FreeTds;
    if (has(QLatin1String("PostgreSQL")) || has(QLatin1String("psqlodbc")))
        return DriverFamily::PsqlOdbc;
    return DriverFamily::Other;
}

DriverFamily driverFamily(const QString& name) {
    const DriverFamily byName = driverFamilyOfName(name);
    if (byName != DriverFamily::Other)
        return byName;
    const QString library = libraryOf(name);
    return library.isEmpty() ? DriverFamily::Other : driverFamilyOfName(library);
}

} // namespace ado::detail::odbc
