#pragma once

#include <QApplication>
#include <QCursor>

namespace reviewer {

// The wait cursor while a long step of the window runs (an export, seating every candidate), so that
// the window does not look frozen; back to normal when the step ends, however it ends.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace reviewer
