#include "platform/ConsoleEcho.h"

#include <termios.h>
#include <unistd.h>

namespace platform {

struct ConsoleEchoOff::SavedMode {
    termios mode{};
};

ConsoleEchoOff::ConsoleEchoOff() {
    auto saved = std::make_unique<SavedMode>();
    if (!isatty(STDIN_FILENO) || tcgetattr(STDIN_FILENO, &saved->mode) != 0)
        return;
    termios quiet = saved->mode;
    quiet.c_lflag &= ~tcflag_t(ECHO);
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    saved_ = std::move(saved);
}

ConsoleEchoOff::~ConsoleEchoOff() {
    if (saved_)
        tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_->mode);
}

} // namespace platform
