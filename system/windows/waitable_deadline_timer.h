// A single-shot timer that fires at the start of a millisecond of the tick count, on a
// waitable timer (high-resolution where the system has one) that the loop watches.
#pragma once

#include "base/event_loop.h"

#include <cstdint>
#include <functional>
#include <memory>

class WaitableDeadlineTimer final : public EventLoop::Timer {
public:
    WaitableDeadlineTimer(EventLoop& loop, std::function<void()> onTimeout);
    ~WaitableDeadlineTimer() override;
    WaitableDeadlineTimer(const WaitableDeadlineTimer&) = delete;
    WaitableDeadlineTimer& operator=(const WaitableDeadlineTimer&) = delete;

    bool Start(long delay) override;
    void Stop() override;

private:
    bool Arm();
    void OnSignalled();

    EventLoop& loop_;
    std::function<void()> onTimeout_;
    void* timer_ = nullptr;
    std::unique_ptr<EventLoop::Watch> watch_;
    bool armed_ = false;
    // The moment it is due, in nanoseconds of the monotonic clock.
    std::int64_t due_ = 0;
};
