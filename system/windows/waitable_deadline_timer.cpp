#include "system/windows/waitable_deadline_timer.h"

#include <windows.h>

#include <ctime>

namespace {

// Windows 10 1803 and later; mingw's headers do not name it yet.
constexpr DWORD HighResolution = 0x00000002; // CREATE_WAITABLE_TIMER_HIGH_RESOLUTION

std::int64_t NowNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

WaitableDeadlineTimer::WaitableDeadlineTimer(EventLoop& loop, std::function<void()> onTimeout)
    : loop_(loop), onTimeout_(std::move(onTimeout)) {}

WaitableDeadlineTimer::~WaitableDeadlineTimer() {
    watch_.reset();
    if (timer_)
        CloseHandle(timer_);
}

bool WaitableDeadlineTimer::Start(long delay) {
    if (!timer_) {
        timer_ = CreateWaitableTimerExW(nullptr, nullptr, HighResolution, TIMER_ALL_ACCESS);
        // Older systems have no high-resolution timers.
        if (!timer_)
            timer_ = CreateWaitableTimerExW(nullptr, nullptr, 0, TIMER_ALL_ACCESS);
        if (!timer_)
            return false;
    }
    if (!watch_)
        watch_ = loop_.WatchReadable(timer_, [this] { OnSignalled(); });
    if (!watch_)
        return false;
    const std::int64_t now = NowNanoseconds();
    // The tick count is this clock's milliseconds, so the moment is a whole millisecond.
    due_ = delay <= 0 ? now : (now / 1000000 + delay) * 1000000;
    armed_ = true;
    return Arm();
}

bool WaitableDeadlineTimer::Arm() {
    // Negative: relative, in units of 100 ns; at least one.
    const std::int64_t wait = (due_ - NowNanoseconds()) / 100;
    LARGE_INTEGER when{};
    when.QuadPart = -(wait > 0 ? wait : 1);
    return SetWaitableTimer(timer_, &when, 0, nullptr, nullptr, FALSE) != 0;
}

void WaitableDeadlineTimer::Stop() {
    armed_ = false;
    if (timer_)
        CancelWaitableTimer(timer_);
}

void WaitableDeadlineTimer::OnSignalled() {
    // A signal of a timer stopped or set again since.
    if (!armed_)
        return;
    if (NowNanoseconds() < due_) {
        Arm();
        return;
    }
    armed_ = false;
    onTimeout_();
}
