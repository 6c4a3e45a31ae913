// The event loop of a program without a toolkit (belvo-rec): poll() over the watched
// descriptors, with the posted tasks run first in each turn. Quit() takes effect once the
// turn is over.
#pragma once

#include "base/event_loop.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PollEventLoop final : public EventLoop {
public:
    PollEventLoop() = default;
    PollEventLoop(const PollEventLoop&) = delete;
    PollEventLoop& operator=(const PollEventLoop&) = delete;

    // Runs until Quit() and returns its status. Throws when poll() itself fails.
    int Run();

    std::unique_ptr<Watch> WatchReadable(Waitable fd, std::function<void()> ready) override;
    std::unique_ptr<Timer> MakeTimer(std::function<void()> expired) override;
    void Post(std::function<void()> task) override;
    void Quit(int status) override;

private:
    struct Watcher {
        int fd;
        std::function<void()> ready;
        bool active = true;
    };
    class PollWatch;

    void RunPosted();
    void WaitAndDispatch();

    std::vector<std::shared_ptr<Watcher>> watchers_;
    std::deque<std::function<void()>> posted_;
    std::optional<int> quitStatus_;
};
