#include "system/waiting_event_loop.h"

#include <algorithm>

// Watching ends when this goes; the loop drops the watcher in its next turn.
class WaitingEventLoop::WatcherWatch final : public EventLoop::Watch {
public:
    explicit WatcherWatch(std::shared_ptr<Watcher> watcher) : watcher_(std::move(watcher)) {}
    ~WatcherWatch() override { watcher_->active = false; }
    WatcherWatch(const WatcherWatch&) = delete;
    WatcherWatch& operator=(const WatcherWatch&) = delete;

private:
    std::shared_ptr<Watcher> watcher_;
};

int WaitingEventLoop::Run() {
    quitStatus_.reset();
    while (!quitStatus_) {
        if (!posted_.empty())
            RunPosted();
        else
            WaitAndDispatch();
    }
    return *quitStatus_;
}

void WaitingEventLoop::RunPosted() {
    // What these tasks post runs in the next turn, after the watched ones had their say.
    std::deque<std::function<void()>> tasks;
    tasks.swap(posted_);
    for (std::function<void()>& task : tasks) {
        if (quitStatus_)
            return;
        task();
    }
}

std::vector<std::shared_ptr<WaitingEventLoop::Watcher>>
WaitingEventLoop::Watching(std::size_t most) {
    std::erase_if(watchers_, [](const std::shared_ptr<Watcher>& w) { return !w->active; });
    const auto end = watchers_.begin() + static_cast<long>(std::min(watchers_.size(), most));
    return {watchers_.begin(), end};
}

std::unique_ptr<EventLoop::Watch> WaitingEventLoop::WatchReadable(Waitable waitable,
                                                                  std::function<void()> ready) {
    auto watcher = std::make_shared<Watcher>(Watcher{waitable, std::move(ready)});
    watchers_.push_back(watcher);
    return std::make_unique<WatcherWatch>(std::move(watcher));
}

void WaitingEventLoop::Post(std::function<void()> task) {
    posted_.push_back(std::move(task));
}

void WaitingEventLoop::Quit(int status) {
    quitStatus_ = status;
}
