#pragma once

#include "db/ado/odbc/OdbcApi.h"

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

private:
    SQLSMALLINT type_;
    SQLHANDLE handle_ = SQL_NULL_HANDLE;
};

// The text of every diagnostic record of a handle, one per line, as the driver words it.
QString diagnostics(SQLSMALLINT type, SQLHANDLE handle);

} // namespace ado::detail::odbc
