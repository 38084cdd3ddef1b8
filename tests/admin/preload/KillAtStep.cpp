// Preloaded (LD_PRELOAD) into a program under test: ends the process with SIGKILL just before its Nth
// call of sqlite3_step, N from the environment variable QINGLAN_TEST_KILL_AT_STEP (1 is the first), as
// if it were killed at that moment; without the variable it only passes the calls on. Every statement
// the embedded provider runs is stepped, so a test can stop the real program at each statement in
// turn. Built for the tests only; no program loads it by itself.
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <dlfcn.h>

struct sqlite3_stmt;

extern "C" int sqlite3_step(sqlite3_stmt* statement) {
    using Step = int (*)(sqlite3_stmt*);
    static const Step real = reinterpret_cast<Step>(dlsym(RTLD_NEXT, "sqlite3_step"));
    static const long killAt = [] {
        const char* text = std::getenv("QINGLAN_TEST_KILL_AT_STEP");
        return text ? std::strtol(text, nullptr, 10) : 0L;
    }();
    static std::atomic<long> steps{0};
    if (++steps == killAt)
        std::raise(SIGKILL);
    return real(statement);
}
