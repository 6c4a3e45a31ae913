// The event loop of belvo-rec on Windows: MsgWaitForMultipleObjects over the watched
// handles and the thread's message queue, whose messages are dispatched in every turn (the
// low-level input hooks are called from there, and must not wait). Posted tasks run first.
#pragma once

#include "base/event_loop.h"

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class WindowsEventLoop final : public EventLoop {
public:
    WindowsEventLoop() = default;
    WindowsEventLoop(const WindowsEventLoop&) = delete;
    WindowsEventLoop& operator=(const WindowsEventLoop&) = delete;

    // Runs until Quit() and returns its status. Throws when the system's wait fails.
    int Run();

    std::unique_ptr<Watch> WatchReadable(Waitable handle, std::function<void()> ready) override;
    // A high-resolution waitable timer where the system has one.
    std::unique_ptr<Timer> MakeTimer(std::function<void()> expired) override;
    void Post(std::function<void()> task) override;
    void Quit(int status) override;

private:
    struct Watcher {
        Waitable handle;
        std::function<void()> ready;
        bool active = true;
    };
    class HandleWatch;

    void RunPosted();
    void WaitAndDispatch();

    std::vector<std::shared_ptr<Watcher>> watchers_;
    std::deque<std::function<void()>> posted_;
    std::optional<int> quitStatus_;
};
