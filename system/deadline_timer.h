// A single-shot timer that fires at the very start of a millisecond of the tick count, for
// any EventLoop that can watch a descriptor. Toolkit timers measure their intervals from
// the moment they are started, in whole milliseconds, which leaves an event due at tick T
// waiting until well into T, often into T + 1; this one waits on a timer file descriptor set
// to the absolute moment.
#pragma once

#include "base/event_loop.h"

#include <functional>
#include <memory>

class DeadlineTimer final : public EventLoop::Timer {
public:
    DeadlineTimer(EventLoop& loop, std::function<void()> onTimeout);
    ~DeadlineTimer() override;
    DeadlineTimer(const DeadlineTimer&) = delete;
    DeadlineTimer& operator=(const DeadlineTimer&) = delete;

    bool Start(long delay) override;
    void Stop() override;

private:
    void OnExpired();

    EventLoop& loop_;
    std::function<void()> onTimeout_;
    int fd_ = -1;
    std::unique_ptr<EventLoop::Watch> watch_;
};
