#include "db/DbOper.h"

#include "db/PasswordMask.h"
#include "db/ado/Error.h"
#include "toolkit/MessageBox.h"

#include <exception>

void DbOper::ShowError(const QString& description, bool Prompt) const {
    if (Prompt)
        toolkit::showMessage(sql::maskPasswords(description), toolkit::MsgIcon::Critical,
                             toolkit::MsgButtons::Ok, QStringLiteral("错误信息"));
}

QString DbOper::CurrentFailure() {
    try {
        throw;
    } catch (const ado::Error& e) {
        return e.Description();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("发生了未知错误。");
    }
}
