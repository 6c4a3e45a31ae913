// The busy cursor for a long command on the user-interface thread: Poll() it while working;
// once the work has taken longer than `after`, `show(true)` is called, and `show(false)` when
// this object dies.
#pragma once

#include <chrono>
#include <functional>

class BusyAfter {
public:
    BusyAfter(std::chrono::milliseconds after, std::function<void(bool busy)> show);
    ~BusyAfter();
    BusyAfter(const BusyAfter&) = delete;
    BusyAfter& operator=(const BusyAfter&) = delete;

    void Poll();

private:
    const std::chrono::steady_clock::time_point due_;
    std::function<void(bool busy)> show_;
    bool shown_ = false;
};
