#include "db/DbOper.h"

#include "toolkit/MessageBox.h"

void DbOper::ShowError(const QString& description, bool Prompt) const {
    if (Prompt)
        toolkit::showMessage(description, toolkit::MsgIcon::Critical, toolkit::MsgButtons::Ok,
                             QStringLiteral("错误信息"));
}
