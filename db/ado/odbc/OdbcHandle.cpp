#include "db/ado/odbc/OdbcHandle.h"

#include <QStringList>

namespace ado::detail::odbc {

OdbcHandle::OdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
    const SQLRETURN result = SQLAllocHandle(type, parent, &handle_);
    if (!SQL_SUCCEEDED(result)) {
        handle_ = SQL_NULL_HANDLE;
        const QString fallback = QStringLiteral("无法分配 ODBC 句柄：ODBC 驱动程序管理器不可用。");
        if (parent == SQL_NULL_HANDLE)
            throw Error(fallback);
        throw failureOf(type == SQL_HANDLE_STMT ? SQL_HANDLE_DBC : SQL_HANDLE_ENV, parent, fallback);
    }
}

OdbcHandle::~OdbcHandle() {
    if (handle_ != SQL_NULL_HANDLE)
        SQLFreeHandle(type_, handle_);
}

void OdbcHandle::check(SQLRETURN result) const {
    if (SQL_SUCCEEDED(result))
        return;
    throw failureOf(type_, handle_,
                    QStringLiteral("ODBC 调用失败（返回码 %1），驱动程序没有给出说明。").arg(result));
}

void OdbcHandle::checkComplete(SQLRETURN result) const {
    check(result);
    if (result != SQL_SUCCESS_WITH_INFO)
        return;
    for (const Diagnostic& record : diagnosticRecords(type_, handle_))
        if (record.sqlState == QLatin1String("01004") || record.sqlState == QLatin1String("01S07") ||
            record.sqlState == QLatin1String("22003"))
            throw Error(record.message.isEmpty() ? QStringLiteral("数据被截断。") : record.message,
                        record.sqlState, record.nativeError);
}

std::vector<Diagnostic> diagnosticRecords(SQLSMALLINT type, SQLHANDLE handle) {
    std::vector<Diagnostic> records;
    for (SQLSMALLINT record = 1;; ++record) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLSMALLINT length = 0;
        std::vector<SQLWCHAR> message(512);
        SQLRETURN result = SQLGetDiagRecW(type, handle, record, state, &native, message.data(),
                                          static_cast<SQLSMALLINT>(message.size()), &length);
        if (result == SQL_SUCCESS_WITH_INFO && length >= static_cast<SQLSMALLINT>(message.size())) {
            message.resize(static_cast<size_t>(length) + 1);
            result = SQLGetDiagRecW(type, handle, record, state, &native, message.data(),
                                    static_cast<SQLSMALLINT>(message.size()), &length);
        }
        if (!SQL_SUCCEEDED(result))
            break;
        records.push_back(
            Diagnostic{fromWide(state, terminatedLength(state, 5)), static_cast<int>(native),
                       fromWide(message.data(),
                                terminatedLength(message.data(), qMin<qsizetype>(length, message.size() - 1)))
                           .trimmed()});
    }
    return records;
}

Error failureOf(SQLSMALLINT type, SQLHANDLE handle, const QString& fallback) {
    const std::vector<Diagnostic> records = diagnosticRecords(type, handle);
    QStringList messages;
    for (const Diagnostic& record : records)
        if (!record.message.isEmpty() && !messages.contains(record.message))
            messages.append(record.message);
    const QString text = messages.isEmpty() ? fallback : messages.join(u'\n');
    if (records.empty())
        return Error(text);
    return Error(text, records.front().sqlState, records.front().nativeError);
}

} // namespace ado::detail::odbc
