#include "platform/ConsoleEcho.h"

#include <windows.h>

namespace platform {

struct ConsoleEchoOff::SavedMode {
    HANDLE input = nullptr;
    DWORD mode = 0;
};

ConsoleEchoOff::ConsoleEchoOff() {
    auto saved = std::make_unique<SavedMode>();
    saved->input = GetStdHandle(STD_INPUT_HANDLE);
    // A console's input has a mode; a file or a pipe has none.
    if (saved->input == INVALID_HANDLE_VALUE || !GetConsoleMode(saved->input, &saved->mode))
        return;
    SetConsoleMode(saved->input, saved->mode & ~DWORD(ENABLE_ECHO_INPUT));
    saved_ = std::move(saved);
}

ConsoleEchoOff::~ConsoleEchoOff() {
    if (saved_)
        SetConsoleMode(saved_->input, saved_->mode);
}

} // namespace platform
