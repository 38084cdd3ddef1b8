#pragma once

// The ODBC headers, with what every ODBC source here needs: text passes as SQLWCHAR (UTF-16 on
// unixODBC and on Windows), so QString's storage goes to the driver and back without conversion.
#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include <QString>
#include <QStringList>
#include <array>

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the ODBC driver manager must use 2-byte SQLWCHAR");

namespace ado::detail::odbc {

inline SQLWCHAR* wide(const QString& text) {
    // ODBC's W functions take non-const pointers but do not write through the input ones.
    return const_cast<SQLWCHAR*>(reinterpret_cast<const SQLWCHAR*>(text.utf16()));
}

// A length a driver reported, cut at the first terminator within it: some drivers report names'
// lengths in UTF-8 bytes rather than in characters.
inline qsizetype terminatedLength(const SQLWCHAR* text, qsizetype reported) {
    for (qsizetype i = 0; i < reported; ++i)
        if (text[i] == 0)
            return i;
    return reported;
}

inline QString fromWide(const SQLWCHAR* text, qsizetype length) {
    return QString(reinterpret_cast<const QChar*>(text), length);
}

// The next entry of the driver manager's list of drivers (SQLDrivers with `direction`): its name and
// its "key=value" attributes; false at the end of the list. On Windows the wide list, the system's
// own UTF-16 (Wine has no narrow one); elsewhere the narrow one, the driver manager's file as it is
// written (UTF-8), which unixODBC's wide variant widens byte by byte.
inline bool nextDriver(SQLHENV environment, SQLUSMALLINT direction, QString& name, QStringList& attributes) {
#ifdef _WIN32
    using Unit = SQLWCHAR;
    const auto text = [](const Unit* units, qsizetype size) {
        return fromWide(units, terminatedLength(units, size));
    };
    const auto list = SQLDriversW;
#else
    using Unit = SQLCHAR;
    const auto text = [](const Unit* units, qsizetype size) {
        return QString::fromUtf8(reinterpret_cast<const char*>(units),
                                 qstrnlen(reinterpret_cast<const char*>(units), size));
    };
    const auto list = SQLDrivers;
#endif
    std::array<Unit, 512> description{};
    std::array<Unit, 8192> pairs{};
    SQLSMALLINT descriptionLength = 0;
    SQLSMALLINT pairsLength = 0;
    if (!SQL_SUCCEEDED(list(environment, direction, description.data(), SQLSMALLINT(description.size() - 1),
                            &descriptionLength, pairs.data(), SQLSMALLINT(pairs.size() - 2), &pairsLength)))
        return false;
    name = text(description.data(), qsizetype(description.size()));
    attributes.clear();
    // "key=value\0key=value\0...\0\0"
    for (qsizetype at = 0; at < qsizetype(pairs.size()) && pairs[at] != 0;) {
        const QString pair = text(pairs.data() + at, qsizetype(pairs.size()) - at);
        attributes << pair;
        qsizetype units = 0;
        while (at + units < qsizetype(pairs.size()) && pairs[at + units] != 0)
            ++units;
        at += units + 1;
    }
    return true;
}

} // namespace ado::detail::odbc
