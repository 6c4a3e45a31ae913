#include "window_logic/busy_after.h"

#include <utility>

BusyAfter::BusyAfter(std::chrono::milliseconds after, std::function<void(bool busy)> show)
    : due_(std::chrono::steady_clock::now() + after), show_(std::move(show)) {}

BusyAfter::~BusyAfter() {
    if (shown_)
        show_(false);
}

void BusyAfter::Poll() {
    if (shown_ || std::chrono::steady_clock::now() < due_)
        return;
    show_(true);
    shown_ = true;
}
