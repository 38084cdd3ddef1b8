// The error box of DbOper's operations, and the one description of a failure that it shows.
#include "db/DbOper.h"
#include "db/DbOperSupport.h"

#include "db/ado/Error.h"
#include "db/ado/PasswordMask.h"
#include "toolkit/MessageBox.h"

#include <exception>
#include <new>

void DbOper::showError(const QString& description, bool Prompt) const {
    lastFailure_ = ado::maskPasswords(description);
    if (Prompt)
        toolkit::showMessage(lastFailure_, toolkit::MsgIcon::Critical, toolkit::MsgButtons::Ok,
                             QStringLiteral("错误信息"));
}

namespace db {

QString currentFailureDescription() {
    try {
        throw;
    } catch (const Failure& failure) {
        return failure.Description();
    } catch (const ado::Error& error) {
        return error.Description();
    } catch (const std::bad_alloc&) {
        return QStringLiteral("内存不足，操作没有完成。");
    } catch (const std::exception& error) {
        return QStringLiteral("操作失败：%1").arg(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return QStringLiteral("操作失败：未知错误。");
    }
}

} // namespace db
