#include "db/ado/odbc/OdbcDriverFamily.h"

#include "db/ado/odbc/OdbcApi.h"

#include <QFileInfo>
#include <array>

namespace ado::detail::odbc {

namespace {

// The library registered for the driver `name` ("Driver=" among the attributes that SQLDrivers lists
// for it); empty when the driver manager does not know the name. The narrow SQLDrivers: the list is
// the driver manager's file as it is written (UTF-8), which unixODBC's wide variant widens byte by byte.
QString libraryOf(const QString& name) {
    SQLHENV environment = SQL_NULL_HANDLE;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment)))
        return {};
    SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION,
                  reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(SQL_OV_ODBC3)), 0);
    QString library;
    std::array<SQLCHAR, 512> description{};
    std::array<SQLCHAR, 8192> attributes{};
    SQLSMALLINT descriptionLength = 0;
    SQLSMALLINT attributesLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (library.isEmpty() &&
           SQL_SUCCEEDED(narrowDrivers(environment, direction, description.data(),
                                       static_cast<SQLSMALLINT>(description.size() - 1), &descriptionLength,
                                       attributes.data(), static_cast<SQLSMALLINT>(attributes.size() - 2),
                                       &attributesLength))) {
        direction = SQL_FETCH_NEXT;
        const auto* text = reinterpret_cast<const char*>(description.data());
        if (QString::fromUtf8(text, qstrnlen(text, description.size())).compare(name, Qt::CaseInsensitive) !=
            0)
            continue;
        // "key=value\0key=value\0...\0\0"
        for (const char* pair = reinterpret_cast<const char*>(attributes.data()); *pair;
             pair += qstrlen(pair) + 1) {
            const QString attribute = QString::fromUtf8(pair);
            if (attribute.startsWith(QLatin1String("Driver="), Qt::CaseInsensitive))
                library = attribute.mid(7).trimmed();
        }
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
