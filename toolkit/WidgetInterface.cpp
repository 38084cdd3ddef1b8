#include "toolkit/WidgetInterface.h"

#include "platform/UserInterface.h"
#include "toolkit/MessageBox.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace toolkit {

namespace {

class WidgetInterface final : public platform::UserInterface {
public:
    void notice(const QString& text) override {
        showMessage(text, MsgIcon::None, MsgButtons::Ok, applicationTitle());
    }

    void appendToTextBox(QWidget* box, const QString& text) override {
        const auto joined = [&text](const QString& old) {
            return old.isEmpty() ? text : old + QStringLiteral("\r\n\n") + text;
        };
        if (auto* line = qobject_cast<QLineEdit*>(box)) {
            line->setText(joined(line->text()));
            line->end(false);
        } else if (auto* edit = qobject_cast<QPlainTextEdit*>(box)) {
            edit->setPlainText(joined(edit->toPlainText()));
            edit->moveCursor(QTextCursor::End);
        }
    }
};

} // namespace

void installWidgetInterface() {
    static WidgetInterface widgets;
    platform::setUserInterface(&widgets);
}

} // namespace toolkit
