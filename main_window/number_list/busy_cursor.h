// The busy cursor for a long command on the user-interface thread: Poll() it while working;
// once the work has taken longer than `after`, the wait cursor shows until this object dies.
#pragma once

#include <chrono>

class BusyCursorAfter {
public:
    explicit BusyCursorAfter(std::chrono::milliseconds after);
    ~BusyCursorAfter();
    BusyCursorAfter(const BusyCursorAfter&) = delete;
    BusyCursorAfter& operator=(const BusyCursorAfter&) = delete;

    void Poll();

private:
    const std::chrono::steady_clock::time_point due_;
    bool shown_ = false;
};
