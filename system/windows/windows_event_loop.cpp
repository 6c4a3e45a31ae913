#include "system/windows/windows_event_loop.h"

#include "base/exception.h"
#include "system/windows/waitable_deadline_timer.h"
#include "system/windows/windows_error.h"

#include <windows.h>

#include <algorithm>

class WindowsEventLoop::HandleWatch final : public EventLoop::Watch {
public:
    explicit HandleWatch(std::shared_ptr<Watcher> watcher) : watcher_(std::move(watcher)) {}
    ~HandleWatch() override { watcher_->active = false; }
    HandleWatch(const HandleWatch&) = delete;
    HandleWatch& operator=(const HandleWatch&) = delete;

private:
    std::shared_ptr<Watcher> watcher_;
};

int WindowsEventLoop::Run() {
    quitStatus_.reset();
    while (!quitStatus_) {
        if (!posted_.empty())
            RunPosted();
        else
            WaitAndDispatch();
    }
    return *quitStatus_;
}

void WindowsEventLoop::RunPosted() {
    std::deque<std::function<void()>> tasks;
    tasks.swap(posted_);
    for (std::function<void()>& task : tasks) {
        if (quitStatus_)
            return;
        task();
    }
}

void WindowsEventLoop::WaitAndDispatch() {
    std::erase_if(watchers_, [](const std::shared_ptr<Watcher>& w) { return !w->active; });
    // A snapshot: watches made or ended by a callback take effect in the next turn.
    const std::vector<std::shared_ptr<Watcher>> watching(
        watchers_.begin(), watchers_.begin() + static_cast<long>(std::min<std::size_t>(
                                                   watchers_.size(), MAXIMUM_WAIT_OBJECTS - 1)));
    std::vector<HANDLE> handles;
    for (const std::shared_ptr<Watcher>& watcher : watching)
        handles.push_back(static_cast<HANDLE>(watcher->handle));
    const auto count = static_cast<DWORD>(handles.size());
    const DWORD woken = MsgWaitForMultipleObjectsEx(
        count, handles.data(), posted_.empty() ? INFINITE : 0, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    if (woken == WAIT_FAILED)
        throw Exception("cannot wait for input: " + LastErrorText());
    if (woken < WAIT_OBJECT_0 + count && watching[woken - WAIT_OBJECT_0]->active)
        watching[woken - WAIT_OBJECT_0]->ready();
    // The input hooks are called while the messages are taken.
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::unique_ptr<EventLoop::Watch> WindowsEventLoop::WatchReadable(Waitable handle,
                                                                  std::function<void()> ready) {
    auto watcher = std::make_shared<Watcher>(Watcher{handle, std::move(ready)});
    watchers_.push_back(watcher);
    return std::make_unique<HandleWatch>(std::move(watcher));
}

std::unique_ptr<EventLoop::Timer> WindowsEventLoop::MakeTimer(std::function<void()> expired) {
    return std::make_unique<WaitableDeadlineTimer>(*this, std::move(expired));
}

void WindowsEventLoop::Post(std::function<void()> task) {
    posted_.push_back(std::move(task));
}

void WindowsEventLoop::Quit(int status) {
    quitStatus_ = status;
}
