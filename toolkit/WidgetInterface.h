#pragma once

namespace toolkit {

// Makes the window toolkit the platform's user interface (platform::setUserInterface): notices of the
// layers without windows become message boxes (through the message-box test hook), text boxes are
// widgets. Called once by every program with windows, before its first window; calling it again does
// nothing.
void installWidgetInterface();

} // namespace toolkit
