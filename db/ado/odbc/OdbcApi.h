#pragma once

// The ODBC headers, with what every ODBC source here needs: text passes as SQLWCHAR (UTF-16 on
// unixODBC and on Windows), so QString's storage goes to the driver and back without conversion.
#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include <QString>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the ODBC driver manager must use 2-byte SQLWCHAR");

namespace ado::detail::odbc {

inline SQLWCHAR* wide(const QString& text) {
    // ODBC's W functions take non-const pointers but do not write through the input ones.
    return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(text.utf16()));
}

// A length a driver reported, cut at the first terminator within it: some drivers report names'
// lengths in UTF-8 bytes rather than in characters.
// The narrow SQLDrivers on every system: Windows' headers map the plain name to the wide variant.
inline SQLRETURN narrowDrivers(SQLHENV environment, SQLUSMALLINT direction, SQLCHAR* description,
                               SQLSMALLINT descriptionSize, SQLSMALLINT* descriptionLength,
                               SQLCHAR* attributes, SQLSMALLINT attributesSize,
                               SQLSMALLINT* attributesLength) {
#ifdef _WIN32
    return SQLDriversA(environment, direction, description, descriptionSize, descriptionLength, attributes,
                       attributesSize, attributesLength);
#else
    return SQLDrivers(environment, direction, description, descriptionSize, descriptionLength, attributes,
                      attributesSize, attributesLength);
#endif
}

inline qsizetype terminatedLength(const SQLWCHAR* text, qsizetype reported) {
    for (qsizetype i = 0; i < reported; ++i)
        if (text[i] == 0)
            return i;
    return reported;
}

inline QString fromWide(const SQLWCHAR* text, qsizetype length) {
    return QString(reinterpret_cast<const QChar*>(text), length);
}

} // namespace ado::detail::odbc
