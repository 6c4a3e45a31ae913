#include "main_window/number_list/busy_cursor.h"

#include <QApplication>
#include <QCursor>

BusyCursorAfter::BusyCursorAfter(std::chrono::milliseconds after)
    : due_(std::chrono::steady_clock::now() + after) {}

BusyCursorAfter::~BusyCursorAfter() {
    if (shown_)
        QApplication::restoreOverrideCursor();
}

void BusyCursorAfter::Poll() {
    if (shown_ || std::chrono::steady_clock::now() < due_)
        return;
    // The platform sends the new cursor to the display at once, so it shows although the
    // event loop is blocked until the work is done.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    shown_ = true;
}
