#pragma once

class QFrame;
class QLabel;
class QWidget;

// The look shared by the program's windows: 9-point 宋体, white backgrounds, red status lines.
namespace WindowStyle {

void applyTo(QWidget* window); // font and white background of a top-level window
void whiteBackground(QWidget* widget);
void redText(QLabel* label);

// A frame as the windows use them: white inside an etched border.
QFrame* whiteFrame(QWidget* parent);

} // namespace WindowStyle
