#pragma once

#include <QString>

// The client's answer to "--help" (platform::answerHelpOrVersion gives it, and the version, without
// a display).
namespace app::ClientCommandLine {

// What the program is, where it looks for Model/ (and the folder it would use now), its settings.
QString helpText();

} // namespace app::ClientCommandLine
