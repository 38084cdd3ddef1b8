// The error box of DbOper's operations, and the one account of a failure that it shows.
#include "db/DbOper.h"
#include "db/DbOperSupport.h"

#include "db/ado/Error.h"
#include "db/ado/PasswordMask.h"
#include "toolkit/MessageBox.h"

#include <cstdio>
#include <exception>
#include <new>

void DbOper::showError(const db::FailureReport& failure, bool Prompt) const {
    const QString text = ado::maskPasswords(failure.text);
    const QString details = ado::maskPasswords(failure.details);
    const QString driverSaid = QString(details).replace(u'\n', QStringLiteral("；"));
    lastFailure_ = details.isEmpty() ? text : driverSaid;
    if (!details.isEmpty())
        std::fprintf(stderr, "qinglan: %s %s\n", text.toLocal8Bit().constData(),
                     driverSaid.toLocal8Bit().constData());
    if (Prompt)
        toolkit::showError(text, nullptr, details);
}

namespace db {

QString driverFailureText() {
    return QStringLiteral("数据库操作失败,请稍后重试或联系人事部门！");
}

FailureReport currentFailure() {
    try {
        throw;
    } catch (const Failure& failure) {
        return {failure.Description(), QString()};
    } catch (const ado::Error& error) {
        if (error.SqlState().isEmpty())
            return {error.Description(), QString()};
        // The layer's own words for a failure it recognises, else the one sentence for all the others;
        // the driver's words under the details.
        return {error.Explanation().isEmpty() ? driverFailureText() : error.Explanation(),
                QStringLiteral("驱动程序：%1\nSQLSTATE：%2\n错误代码：%3")
                    .arg(error.DriverText(), error.SqlState())
                    .arg(error.NativeError())};
    } catch (const std::bad_alloc&) {
        return {QStringLiteral("内存不足，操作没有完成。"), QString()};
    } catch (const std::exception& error) {
        return {QStringLiteral("操作失败：%1").arg(QString::fromLocal8Bit(error.what())), QString()};
    } catch (...) {
        return {QStringLiteral("操作失败：未知错误。"), QString()};
    }
}

} // namespace db
