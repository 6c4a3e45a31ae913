#include "system/poll_event_loop.h"

#include "base/exception.h"
#include "system/deadline_timer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>

// Watching ends when this goes; the loop drops the watcher in its next turn.
class PollEventLoop::PollWatch final : public EventLoop::Watch {
public:
    explicit PollWatch(std::shared_ptr<Watcher> watcher) : watcher_(std::move(watcher)) {}
    ~PollWatch() override { watcher_->active = false; }
    PollWatch(const PollWatch&) = delete;
    PollWatch& operator=(const PollWatch&) = delete;

private:
    std::shared_ptr<Watcher> watcher_;
};

int PollEventLoop::Run() {
    quitStatus_.reset();
    while (!quitStatus_) {
        if (!posted_.empty())
            RunPosted();
        else
            WaitAndDispatch();
    }
    return *quitStatus_;
}

void PollEventLoop::RunPosted() {
    // What these tasks post runs in the next turn, after the descriptors had their say.
    std::deque<std::function<void()>> tasks;
    tasks.swap(posted_);
    for (std::function<void()>& task : tasks) {
        if (quitStatus_)
            return;
        task();
    }
}

void PollEventLoop::WaitAndDispatch() {
    std::erase_if(watchers_, [](const std::shared_ptr<Watcher>& w) { return !w->active; });
    // A snapshot: watches made or ended by a callback take effect in the next turn.
    const std::vector<std::shared_ptr<Watcher>> watching = watchers_;
    std::vector<pollfd> fds;
    fds.reserve(watching.size());
    for (const std::shared_ptr<Watcher>& watcher : watching)
        fds.push_back(pollfd{watcher->fd, POLLIN, 0});
    if (poll(fds.data(), fds.size(), posted_.empty() ? -1 : 0) < 0) {
        if (errno == EINTR)
            return;
        throw Exception(std::string("cannot wait for input: ") + std::strerror(errno));
    }
    // A quit ends the loop after this turn: input that arrived together with a signal
    // still belongs to the recording.
    for (std::size_t i = 0; i < fds.size(); ++i)
        if (fds[i].revents != 0 && watching[i]->active)
            watching[i]->ready();
}

std::unique_ptr<EventLoop::Watch> PollEventLoop::WatchReadable(Waitable fd,
                                                               std::function<void()> ready) {
    auto watcher = std::make_shared<Watcher>(Watcher{fd, std::move(ready)});
    watchers_.push_back(watcher);
    return std::make_unique<PollWatch>(std::move(watcher));
}

std::unique_ptr<EventLoop::Timer> PollEventLoop::MakeTimer(std::function<void()> expired) {
    return std::make_unique<DeadlineTimer>(*this, std::move(expired));
}

void PollEventLoop::Post(std::function<void()> task) {
    posted_.push_back(std::move(task));
}

void PollEventLoop::Quit(int status) {
    quitStatus_ = status;
}
