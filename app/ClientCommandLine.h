#pragma once

#include <QString>

// What the client's command line asks for before any window opens: the version, the help text, or
// a normal run. Both answers need a QCoreApplication only, never a display.
namespace ClientCommandLine {

enum class Request { Run, Help, Version };

// "--help"/"-h" or "--version"/"-v" anywhere among the arguments; anything else is left to the
// window toolkit (e.g. -platform) and means a normal run.
Request parse(int argc, const char* const* argv);

// "qinglan VERSION" with the application's version.
QString versionText();

// What the program is, where it looks for Model/ (and the folder it would use now), its settings.
QString helpText();

} // namespace ClientCommandLine
