#include "db/ado/odbc/StatementWatchdog.h"

namespace ado::detail::odbc {

StatementWatchdog::~StatementWatchdog() {
    {
        const std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

StatementWatchdog::Armed::Armed(StatementWatchdog* watchdog, int seconds) {
    if (!watchdog || seconds <= 0 || !watchdog->canCut())
        return;
    {
        const std::lock_guard lock(watchdog->mutex_);
        if (watchdog->fired_)
            return; // the link is cut already
        watchdog->deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        watchdog->armed_ = true;
        if (!watchdog->thread_.joinable())
            watchdog->thread_ = std::thread([watchdog] { watchdog->watch(); });
    }
    watchdog->changed_.notify_all();
    watchdog_ = watchdog;
}

StatementWatchdog::Armed::~Armed() {
    if (!watchdog_)
        return;
    {
        const std::lock_guard lock(watchdog_->mutex_);
        watchdog_->armed_ = false;
    }
    watchdog_->changed_.notify_all();
}

bool StatementWatchdog::fired() const {
    const std::lock_guard lock(mutex_);
    return fired_;
}

void StatementWatchdog::watch() {
    std::unique_lock lock(mutex_);
    while (!ending_) {
        if (!armed_) {
            changed_.wait(lock);
            continue;
        }
        if (changed_.wait_until(lock, deadline_) == std::cv_status::timeout && armed_ && !ending_ &&
            std::chrono::steady_clock::now() >= deadline_) {
            fired_ = true;
            armed_ = false;
            link_.cut();
        }
    }
}

} // namespace ado::detail::odbc
