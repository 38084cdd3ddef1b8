#pragma once

class QFrame;
class QLabel;
class QWidget;

// The look shared by the program's windows: 9-point 宋体, white backgrounds, red status lines.
namespace app::WindowStyle {

void applyTo(QWidget* window); // font and white background of a top-level window
// The windows' font becomes the application's, before the first window is made: message boxes, file
// and print dialogs and menus then match the windows, and no widget lays out its first text in a
// face that it does not keep (a line edit does so while it is made, before it takes its window's).
void applyToApplication();
void whiteBackground(QWidget* widget);
void redText(QLabel* label);
// A status line's colour: red for a refusal, an error or a request, green for a success.
void statusColour(QLabel* label, bool success);

// A frame as the windows use them: white inside an etched border.
QFrame* whiteFrame(QWidget* parent);

} // namespace app::WindowStyle
