#pragma once

#include <memory>

namespace platform {

// Turns off the echo of what is typed on the console for as long as it lives, when standard input is
// a console (a terminal), so that a password typed there is not shown; the console's mode comes back
// as it was.
class ConsoleEchoOff {
public:
    ConsoleEchoOff();
    ~ConsoleEchoOff();
    ConsoleEchoOff(const ConsoleEchoOff&) = delete;
    ConsoleEchoOff& operator=(const ConsoleEchoOff&) = delete;

    // Whether standard input is a console (whose echo is off now).
    bool console() const { return saved_ != nullptr; }

private:
    struct SavedMode; // the console's mode as it was, each system's own
    std::unique_ptr<SavedMode> saved_;
};

} // namespace platform
