// What the event loops of the programs without a toolkit share, whatever the system waits
// with (poll(), MsgWaitForMultipleObjects): the posted tasks, run first in each turn; the
// watched descriptors or handles; and the quit, which takes effect once the turn is over.
#pragma once

#include "base/event_loop.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class WaitingEventLoop : public EventLoop {
public:
    WaitingEventLoop(const WaitingEventLoop&) = delete;
    WaitingEventLoop& operator=(const WaitingEventLoop&) = delete;

    // Runs until Quit() and returns its status. Throws when the system's wait fails.
    int Run();

    std::unique_ptr<Watch> WatchReadable(Waitable waitable, std::function<void()> ready) override;
    void Post(std::function<void()> task) override;
    void Quit(int status) override;

protected:
    struct Watcher {
        Waitable waitable;
        std::function<void()> ready;
        bool active = true;
    };

    WaitingEventLoop() = default;
    ~WaitingEventLoop() override = default;

    // Waits until something watched is ready, and calls it; called with no task posted.
    virtual void WaitAndDispatch() = 0;

    // The first `most` watchers: a snapshot, so that watches made or ended by a callback take
    // effect in the next turn.
    std::vector<std::shared_ptr<Watcher>> Watching(std::size_t most);

private:
    class WatcherWatch;

    void RunPosted();

    std::vector<std::shared_ptr<Watcher>> watchers_;
    std::deque<std::function<void()>> posted_;
    std::optional<int> quitStatus_;
};
