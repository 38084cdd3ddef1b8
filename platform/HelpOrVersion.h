#pragma once

#include <QString>
#include <optional>

// What the command line of a program with windows asks for before any window opens: its help text,
// its version, a normal run, or nothing it understands. The answers need a QCoreApplication only,
// never a display.
namespace platform {

enum class ProgramRequest { Run, Help, Version, Usage };

struct ProgramArguments {
    ProgramRequest request = ProgramRequest::Run;
    QString unknown; // for Usage: the first argument that is neither ours nor the window toolkit's
};

// "--help"/"-h" or "--version"/"-v" anywhere among the arguments (the first one counts); else Usage
// for the first argument that is not one of the window toolkit's own options (-platform, -style, …,
// with one dash or two); else a normal run.
ProgramArguments programArguments(int argc, const char* const* argv);

// "NAME VERSION" and a line end, with the application's name and version.
QString versionText();

// "用法：NAME [-h | --help] [-v | --version]", with the application's name.
QString usageLine();

// Answers a request for the help text or the version on standard output, or an argument it does not
// understand with that argument and the usage line on standard error, under a QCoreApplication of its
// own, and returns the exit status (0, or 2 for the usage). nullopt, with nothing done, for a normal
// run.
std::optional<int> answerCommandLine(int& argc, char** argv, QString (*helpText)());

} // namespace platform
