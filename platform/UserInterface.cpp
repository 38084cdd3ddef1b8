#include "platform/UserInterface.h"

#include <QDebug>

namespace platform {

namespace {

class ConsoleInterface final : public UserInterface {
public:
    void notice(const QString& text) override { qWarning().noquote() << text; }
    void appendToTextBox(QWidget*, const QString&) override {}
};

UserInterface* g_installed = nullptr;

} // namespace

UserInterface* setUserInterface(UserInterface* ui) {
    UserInterface* previous = g_installed;
    g_installed = ui;
    return previous;
}

UserInterface& userInterface() {
    static ConsoleInterface console;
    return g_installed ? *g_installed : console;
}

} // namespace platform
