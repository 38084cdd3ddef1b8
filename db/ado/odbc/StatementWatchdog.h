#pragma once

#include "platform/TcpLink.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace ado::detail::odbc {

// Bounds the wait of the driver's calls for a server that stops answering altogether (a frozen
// process, a host that hangs): the server's own time-out never comes then, and the link still stands.
// While armed, a thread of its own cuts the link when the deadline passes, so that the blocked call
// returns with the link closed; fired() then tells why.
class StatementWatchdog {
public:
    explicit StatementWatchdog(platform::TcpLink link) : link_(link) {}
    ~StatementWatchdog();
    StatementWatchdog(const StatementWatchdog&) = delete;
    StatementWatchdog& operator=(const StatementWatchdog&) = delete;

    // Armed from construction to destruction; no watchdog, or 0 seconds, arms nothing.
    class Armed {
    public:
        Armed(StatementWatchdog* watchdog, int seconds);
        ~Armed();
        Armed(const Armed&) = delete;
        Armed& operator=(const Armed&) = delete;

    private:
        StatementWatchdog* watchdog_ = nullptr; // while armed
    };

    bool canCut() const { return link_.isValid(); }
    bool fired() const;

private:
    void watch();

    platform::TcpLink link_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
    std::chrono::steady_clock::time_point deadline_{};
    bool armed_ = false;
    bool fired_ = false;
    bool ending_ = false;
};

} // namespace ado::detail::odbc
