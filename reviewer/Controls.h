#pragma once

// What the reviewer's panels share in building their controls: buttons carry the object names the
// tests find them by, and every failure is shown in the same error box.
#include "toolkit/MessageBox.h"

#include <QPushButton>
#include <QString>

namespace reviewer {

inline QPushButton* button(const char* objectName, const QString& text, QWidget* parent,
                           const QString& toolTip = QString()) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(objectName));
    if (!toolTip.isEmpty())
        b->setToolTip(toolTip);
    return b;
}

inline void showError(const QString& message, QWidget* parent) {
    toolkit::showMessage(message, toolkit::MsgIcon::Critical, toolkit::MsgButtons::Ok,
                         QStringLiteral("错误信息"), parent);
}

} // namespace reviewer
