#pragma once

#include <QDateTime>
#include <functional>

// The time of day as the program sees it, through one seam: the system clock, or, in tests, a clock
// that they set (so that a test of a quarter of an hour never waits a quarter of an hour).
namespace platform {

// Now, in UTC.
QDateTime now();

// Replaces the clock; an empty function restores the system clock.
void setClock(std::function<QDateTime()> clock);

} // namespace platform
