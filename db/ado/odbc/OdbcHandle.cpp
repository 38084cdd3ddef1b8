#include "db/ado/odbc/OdbcHandle.h"

#include "db/ado/Error.h"

#include <QStringList>
#include <vector>

namespace ado::detail::odbc {

OdbcHandle::OdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : type_(type) {
    const SQLRETURN result = SQLAllocHandle(type, parent, &handle_);
    if (!SQL_SUCCEEDED(result)) {
        handle_ = SQL_NULL_HANDLE;
        QString text;
        if (parent != SQL_NULL_HANDLE)
            text = diagnostics(type == SQL_HANDLE_STMT ? SQL_HANDLE_DBC : SQL_HANDLE_ENV, parent);
        throw Error(text.isEmpty() ? QStringLiteral("无法分配 ODBC 句柄：ODBC 驱动程序管理器不可用。")
                                   : text);
    }
}

OdbcHandle::~OdbcHandle() {
    if (handle_ != SQL_NULL_HANDLE)
        SQLFreeHandle(type_, handle_);
}

void OdbcHandle::check(SQLRETURN result) const {
    if (SQL_SUCCEEDED(result))
        return;
    const QString text = diagnostics(type_, handle_);
    throw Error(text.isEmpty()
                    ? QStringLiteral("ODBC 调用失败（返回码 %1），驱动程序没有给出说明。").arg(result)
                    : text);
}

QString diagnostics(SQLSMALLINT type, SQLHANDLE handle) {
    QStringList messages;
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
        const QString text =
            fromWide(message.data(),
                     terminatedLength(message.data(), qMin<qsizetype>(length, message.size() - 1)))
                .trimmed();
        if (!text.isEmpty() && !messages.contains(text))
            messages.append(text);
    }
    return messages.join(u'\n');
}

} // namespace ado::detail::odbc
