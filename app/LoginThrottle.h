#pragma once

#include <QString>
#include <optional>

class DbOper;

namespace app {

// Limits guessing passwords through the login window: after MaxFailures wrong passwords for one
// identity number, each within Window of the one before, the number is refused until Window has
// passed since the last of them; a right password clears the count. The count lives in the table
// 登录尝试 (身份证号码, 失败次数, 最后失败时间 in seconds since 1970 UTC), so a restart does not clear it.
// The time comes from platform::now(); a stored time after it counts as now, so that no stored time
// closes a number for longer than Window from now.
class LoginThrottle {
public:
    static constexpr int MaxFailures = 5;
    static constexpr qint64 WindowSeconds = 15 * 60;

    explicit LoginThrottle(DbOper& db) : db_(db) {}

    // Whole minutes (rounded up) the number must still wait; 0 when it may try. When the table cannot
    // be read (an older database without it) nobody waits.
    int minutesToWait(const QString& number) const;
    // Counts a wrong password; returns minutesToWait() after it.
    int recordFailure(const QString& number) const;
    // How many wrong passwords the number may still be typed with before it is refused; nullopt when
    // the table cannot be read (nothing is limited then).
    std::optional<int> triesLeft(const QString& number) const;
    // A right password: the count starts again.
    void clear(const QString& number) const;

private:
    struct Count {
        int failures = 0;
        qint64 lastFailure = 0;
        bool read = false; // the table answered (with the number's row or without one)
    };
    Count read(const QString& number) const;
    // Sets the number's time of the last failure to `now` where it lies after it; whether that ran.
    bool bringForward(const QString& number, qint64 now) const;
    static int minutesLeft(const Count& count, qint64 now);

    DbOper& db_;
};

} // namespace app
