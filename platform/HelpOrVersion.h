#pragma once

#include <QString>

// What the command line of a program with windows asks for before any window opens: its help text,
// its version, or a normal run. Both answers need a QCoreApplication only, never a display.
namespace platform {

enum class ProgramRequest { Run, Help, Version };

// "--help"/"-h" or "--version"/"-v" anywhere among the arguments; anything else is left to the
// window toolkit (e.g. -platform) and means a normal run.
ProgramRequest programRequest(int argc, const char* const* argv);

// "NAME VERSION" and a line end, with the application's name and version.
QString versionText();

// Answers a request for the help text or the version: writes helpText() or versionText() to standard
// output under a QCoreApplication of its own and returns true, after which the program ends with 0.
// False, with nothing done, for a normal run.
bool answerHelpOrVersion(int& argc, char** argv, QString (*helpText)());

} // namespace platform
