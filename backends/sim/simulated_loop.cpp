#include "backends/sim/simulated_loop.h"

#include <algorithm>
#include <cstdint>

class SimulatedLoop::SimulatedTimer final : public EventLoop::Timer {
public:
    SimulatedTimer(SimulatedLoop& loop, std::function<void()> expired)
        : loop_(&loop), expired_(std::move(expired)) {
        loop_->timers_.push_back(this);
    }
    ~SimulatedTimer() override {
        if (loop_)
            std::erase(loop_->timers_, this);
    }
    SimulatedTimer(const SimulatedTimer&) = delete;
    SimulatedTimer& operator=(const SimulatedTimer&) = delete;

    bool Start(long delay) override {
        if (!loop_ || loop_->refuseTimers_)
            return false;
        armed = true;
        due = loop_->now_ + static_cast<DWORD>(std::max(delay, 0L));
        order = ++loop_->starts_;
        return true;
    }
    void Stop() override { armed = false; }

    void Fire() {
        armed = false;
        expired_();
    }
    // The loop went first.
    void Orphan() {
        loop_ = nullptr;
        armed = false;
    }

    bool armed = false;
    DWORD due = 0;
    std::uint64_t order = 0;

private:
    SimulatedLoop* loop_;
    std::function<void()> expired_;
};

SimulatedLoop::~SimulatedLoop() {
    for (SimulatedTimer* timer : timers_)
        timer->Orphan();
}

bool SimulatedLoop::Step() {
    if (!posted_.empty()) {
        std::function<void()> task = std::move(posted_.front());
        posted_.pop_front();
        task();
        return true;
    }
    SimulatedTimer* first = nullptr;
    for (SimulatedTimer* timer : timers_) {
        if (!timer->armed)
            continue;
        const auto sooner = static_cast<std::int32_t>(timer->due - (first ? first->due : 0));
        if (!first || sooner < 0 || (sooner == 0 && timer->order < first->order))
            first = timer;
    }
    if (!first)
        return false;
    if (static_cast<std::int32_t>(first->due - now_) > 0)
        now_ = first->due;
    first->Fire();
    return true;
}

std::unique_ptr<EventLoop::Watch> SimulatedLoop::WatchReadable(Waitable, std::function<void()>) {
    return nullptr;
}

std::unique_ptr<EventLoop::Timer> SimulatedLoop::MakeTimer(std::function<void()> expired) {
    return std::make_unique<SimulatedTimer>(*this, std::move(expired));
}

void SimulatedLoop::Post(std::function<void()> task) {
    posted_.push_back(std::move(task));
}
