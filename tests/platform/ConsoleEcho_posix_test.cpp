// platform::ConsoleEchoOff on a real terminal (a pseudo-terminal of the test's own as standard input):
// the echo is off while it lives and back as it was afterwards; a pipe is no console and keeps its
// mode.
#include "platform/ConsoleEcho.h"

#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Standard input replaced by `descriptor` for as long as it lives.
class StandardInputFrom {
public:
    explicit StandardInputFrom(int descriptor) : saved_(::dup(STDIN_FILENO)) {
        ::dup2(descriptor, STDIN_FILENO);
    }
    ~StandardInputFrom() {
        ::dup2(saved_, STDIN_FILENO);
        ::close(saved_);
    }
    StandardInputFrom(const StandardInputFrom&) = delete;
    StandardInputFrom& operator=(const StandardInputFrom&) = delete;

private:
    int saved_;
};

bool echoes(int descriptor) {
    termios mode{};
    return ::tcgetattr(descriptor, &mode) == 0 && (mode.c_lflag & ECHO) != 0;
}

TEST(ConsoleEchoOff, ATerminalEchoesNothingMeanwhileAndAsBeforeAfterwards) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_TRUE(echoes(terminal));
    termios before{};
    ASSERT_EQ(::tcgetattr(terminal, &before), 0);
    {
        const StandardInputFrom input(terminal);
        {
            const platform::ConsoleEchoOff echoOff;
            EXPECT_TRUE(echoOff.console());
            EXPECT_FALSE(echoes(terminal));
        }
        EXPECT_TRUE(echoes(terminal));
    }
    termios after{};
    ASSERT_EQ(::tcgetattr(terminal, &after), 0);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    ::close(terminal);
    ::close(master);
}

TEST(ConsoleEchoOff, APipeIsNoConsole) {
    int pipe[2] = {-1, -1};
    ASSERT_EQ(::pipe(pipe), 0);
    {
        const StandardInputFrom input(pipe[0]);
        const platform::ConsoleEchoOff echoOff;
        EXPECT_FALSE(echoOff.console());
    }
    ::close(pipe[0]);
    ::close(pipe[1]);
}

} // namespace
