#pragma once

#include "db/ado/Error.h"
#include "db/ado/odbc/OdbcApi.h"

#include <QString>
#include <vector>

namespace ado::detail::odbc {

// Owns one ODBC handle (environment, connection or statement) and frees it.
class OdbcHandle {
public:
    OdbcHandle(SQLSMALLINT type, SQLHANDLE parent); // throws ado::Error when it cannot be allocated
    ~OdbcHandle();
    OdbcHandle(const OdbcHandle&) = delete;
    OdbcHandle& operator=(const OdbcHandle&) = delete;

    SQLHANDLE get() const { return handle_; }
    SQLSMALLINT type() const { return type_; }

    // Throws ado::Error with the handle's diagnostic messages unless `result` is a success.
    void check(SQLRETURN result) const;
    // The same, and also for a success whose diagnostics say that data was cut or did not fit
    // (01004 string data right truncated, 01S07 fractional truncation, 22003 numeric value out of
    // range): the driver's warning is reported, not dropped.
    void checkComplete(SQLRETURN result) const;

private:
    SQLSMALLINT type_;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// One diagnostic record of a handle.
struct Diagnostic {
    QString sqlState;
    int nativeError = 0;
    QString message;
};

// Every diagnostic record of a handle, in the driver's order.
std::vector<Diagnostic> diagnosticRecords(SQLSMALLINT type, SQLHANDLE handle);

// The failure that a handle's diagnostics describe: their messages one per line, as the driver words
// them, with the SQLSTATE and native code of the first record; `fallback` when the driver said nothing.
Error failureOf(SQLSMALLINT type, SQLHANDLE handle, const QString& fallback);

} // namespace ado::detail::odbc
