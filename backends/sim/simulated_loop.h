// An event loop on a simulated clock, for tests and benchmarks: nothing runs until the
// caller steps the loop, and a step that finds only a timer due later moves the clock on to
// it. It watches no descriptors.
#pragma once

#include "base/event_loop.h"
#include "journal/journal.h"

#include <cstdint>
#include <deque>
#include <vector>

class SimulatedLoop final : public EventLoop {
public:
    SimulatedLoop() = default;
    ~SimulatedLoop() override;
    SimulatedLoop(const SimulatedLoop&) = delete;
    SimulatedLoop& operator=(const SimulatedLoop&) = delete;

    DWORD Now() const { return now_; }
    void SetNow(DWORD tick) { now_ = tick; }
    void Advance(DWORD ms) { now_ += ms; }

    // Timers started from now on are refused (or accepted again).
    void RefuseTimers(bool refuse) { refuseTimers_ = refuse; }

    // Runs one posted task, or else fires the timer due first (ties in the order they were
    // started), moving the clock on to its moment. False when nothing is left to run.
    bool Step();

    // Always null: nothing is watched here.
    std::unique_ptr<Watch> WatchReadable(Waitable fd, std::function<void()> ready) override;
    std::unique_ptr<Timer> MakeTimer(std::function<void()> expired) override;
    void Post(std::function<void()> task) override;
    void Quit(int status) override { quitStatus_ = status; }
    int QuitStatus() const { return quitStatus_; }

private:
    class SimulatedTimer;

    DWORD now_ = 0;
    bool refuseTimers_ = false;
    std::uint64_t starts_ = 0;
    int quitStatus_ = 0;
    std::vector<SimulatedTimer*> timers_;
    std::deque<std::function<void()>> posted_;
};
