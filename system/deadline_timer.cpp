/*
 * A one-shot timer on a Linux timerfd. The first Start makes the descriptor and the loop's watch
 * on it, and both are reused by later starts. When the descriptor turns readable, OnExpired drains
 * the expiry count and calls the callback. Stop disarms the timer and drains any expiry already
 * pending.
 */
#include "system/deadline_timer.h"

#include <cstdint>
#include <ctime>
#include <sys/timerfd.h>
#include <unistd.h>

DeadlineTimer::DeadlineTimer(EventLoop& loop, std::function<void()> onTimeout)
    : loop_(loop), onTimeout_(std::move(onTimeout)) {}

DeadlineTimer::~DeadlineTimer() {
    // The loop stops watching the descriptor before it is closed.
    watch_.reset();
    if (fd_ >= 0)
        close(fd_);
}

bool DeadlineTimer::Start(long delay) {
    if (fd_ < 0)
        fd_ = timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC);
    if (fd_ < 0)
        return false;
    if (!watch_)
        watch_ = loop_.WatchReadable(fd_, [this] { OnExpired(); });
    if (!watch_)
        return false;
    itimerspec when{};
    int flags = 0;
    // A delay of zero or less fires on the next turn.
    if (delay <= 0) {
        when.it_value.tv_nsec = 1; // a zero value would disarm the timer
    } else {
        // The tick count is this clock's milliseconds, so the moment is a whole millisecond.
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        // With now at 5.123456789 s and a delay of 100, the result is 5123 + 100 = 5223 ms, which
        // gives 5 s and 223000000 ns as an absolute moment.
        const std::int64_t milliseconds =
            static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000 + delay;
        when.it_value.tv_sec = milliseconds / 1000;
        when.it_value.tv_nsec = (milliseconds % 1000) * 1000000;
        flags = TFD_TIMER_ABSTIME;
    }
    // Setting the time replaces any earlier arming.
    return timerfd_settime(fd_, flags, &when, nullptr) == 0;
}

void DeadlineTimer::Stop() {
    if (fd_ < 0)
        return;
    const itimerspec disarm{};
    timerfd_settime(fd_, 0, &disarm, nullptr);
    std::uint64_t expirations = 0;
    // The descriptor does not block, so this read just drains an expiry that was already pending,
    // and OnExpired then finds nothing to read.
    [[maybe_unused]] const ssize_t got = read(fd_, &expirations, sizeof expirations);
}

void DeadlineTimer::OnExpired() {
    std::uint64_t expirations = 0;
    if (read(fd_, &expirations, sizeof expirations) != sizeof expirations)
        return; // disarmed or set again before this turn
    onTimeout_();
}
