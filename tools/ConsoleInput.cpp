#include "tools/ConsoleInput.h"

#include <cstdio>
#include <iostream>
#include <string>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <termios.h>
#include <unistd.h>
#endif

namespace console {
namespace {

// Turns terminal echo off for as long as it lives, when standard input is a terminal.
class EchoOff {
public:
    EchoOff() {
#ifdef _WIN32
        terminal_ = _isatty(_fileno(stdin)) != 0;
        if (terminal_) {
            input_ = GetStdHandle(STD_INPUT_HANDLE);
            GetConsoleMode(input_, &saved_);
            SetConsoleMode(input_, saved_ & ~DWORD(ENABLE_ECHO_INPUT));
        }
#else
        terminal_ = isatty(STDIN_FILENO) != 0;
        if (terminal_ && tcgetattr(STDIN_FILENO, &saved_) == 0) {
            termios quiet = saved_;
            quiet.c_lflag &= ~tcflag_t(ECHO);
            tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        }
#endif
    }
    ~EchoOff() {
        if (!terminal_)
            return;
#ifdef _WIN32
        SetConsoleMode(input_, saved_);
#else
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
#endif
        std::fputs("\n", stderr); // the Enter that ended the line was not echoed either
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

    bool terminal() const {
        return terminal_;
    }

private:
    bool terminal_ = false;
#ifdef _WIN32
    HANDLE input_ = nullptr;
    DWORD saved_ = 0;
#else
    termios saved_{};
#endif
};

} // namespace

std::optional<QString> readSecretLine(const QString& prompt) {
    std::string line;
    {
        EchoOff echoOff;
        if (echoOff.terminal()) {
            std::fputs(prompt.toLocal8Bit().constData(), stderr);
            std::fflush(stderr);
        }
        if (!std::getline(std::cin, line) && !std::cin.eof())
            return std::nullopt;
    }
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return QString::fromLocal8Bit(line.data(), qsizetype(line.size()));
}

} // namespace console
