#pragma once

#include <QString>

class QWidget;

namespace platform {

// What the layers below the window toolkit ask of the windows, without linking a widget library. The
// toolkit installs its implementation at start-up (toolkit::installWidgetInterface); until then, and
// in programs without windows, a notice goes to standard error and text boxes are left alone.
class UserInterface {
public:
    virtual ~UserInterface() = default;
    // A plain message box (no icon, an OK button) titled with the application's title.
    virtual void notice(const QString& text) = 0;
    // Appends Text to a one-line or multi-line text box after CR LF and one more LF (no separator when
    // the box is empty) and puts the insertion point at the end; other widgets are left alone.
    virtual void appendToTextBox(QWidget* box, const QString& text) = 0;
};

// Installs the implementation (nullptr goes back to the default) and returns the one it replaces.
UserInterface* setUserInterface(UserInterface* ui);

// The installed implementation, or the default one.
UserInterface& userInterface();

} // namespace platform
