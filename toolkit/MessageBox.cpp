#include "toolkit/MessageBox.h"

#include <QApplication>
#include <QMessageBox>

namespace toolkit {

namespace {
MessageBoxHook* g_hook = nullptr;

QMessageBox::Icon toQt(MsgIcon icon) {
    switch (icon) {
    case MsgIcon::Information:
        return QMessageBox::Information;
    case MsgIcon::Critical:
        return QMessageBox::Critical;
    case MsgIcon::Question:
        return QMessageBox::Question;
    case MsgIcon::Warning:
        return QMessageBox::Warning;
    case MsgIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}
} // namespace

QString applicationTitle() {
    return QStringLiteral("青岚");
}

MessageBoxHook* setMessageBoxHook(MessageBoxHook* hook) {
    MessageBoxHook* previous = g_hook;
    g_hook = hook;
    return previous;
}

MsgAnswer showMessage(const QString& text, MsgIcon icon, MsgButtons buttons, const QString& title,
                      QWidget* parent) {
    return showMessage(MessageRecord{text, icon, buttons, title, QString()}, parent);
}

void showNotice(const QString& text, QWidget* parent) {
    showMessage(text, MsgIcon::Information, MsgButtons::Ok, QStringLiteral("提示"), parent);
}

void showError(const QString& text, QWidget* parent, const QString& details) {
    showMessage(MessageRecord{text, MsgIcon::Critical, MsgButtons::Ok, QStringLiteral("错误信息"), details},
                parent);
}

MsgAnswer showMessage(MessageRecord record, QWidget* parent) {
    if (record.title.isEmpty())
        record.title = applicationTitle();
    if (g_hook)
        return g_hook->answer(record);

    const MsgButtons buttons = record.buttons;
    QMessageBox box(toQt(record.icon), record.title, record.text, QMessageBox::NoButton, parent);
    if (!record.details.isEmpty())
        box.setDetailedText(record.details);
    const bool question = buttons != MsgButtons::Ok;
    if (question) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(buttons == MsgButtons::YesNo ? QMessageBox::Yes : QMessageBox::No);
    } else {
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
    }
    const int result = box.exec();
    if (question)
        return result == QMessageBox::Yes ? MsgAnswer::Yes : MsgAnswer::No;
    return MsgAnswer::Ok;
}

} // namespace toolkit
