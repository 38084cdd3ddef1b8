#pragma once

class QLineEdit;

namespace toolkit {

// Makes `box` a password box that shows one "*" for each character typed (the platform style's own
// mask character may be a bullet).
void setStarEcho(QLineEdit* box);

} // namespace toolkit
