#include "system/windows/windows_event_loop.h"

#include "base/exception.h"
#include "system/windows/waitable_deadline_timer.h"
#include "system/windows/windows_error.h"

#include <windows.h>

void WindowsEventLoop::WaitAndDispatch() {
    // The wait takes one handle fewer than its most, for the message queue.
    const std::vector<std::shared_ptr<Watcher>> watching = Watching(MAXIMUM_WAIT_OBJECTS - 1);
    std::vector<HANDLE> handles;
    for (const std::shared_ptr<Watcher>& watcher : watching)
        handles.push_back(static_cast<HANDLE>(watcher->waitable));
    const auto count = static_cast<DWORD>(handles.size());
    const DWORD woken = MsgWaitForMultipleObjectsEx(count, handles.data(), INFINITE, QS_ALLINPUT,
                                                    MWMO_INPUTAVAILABLE);
    if (woken == WAIT_FAILED)
        throw Exception("cannot wait for input: " + LastErrorText());
    if (woken < WAIT_OBJECT_0 + count && watching[woken - WAIT_OBJECT_0]->active)
        watching[woken - WAIT_OBJECT_0]->ready();
    // The input hooks are called while the messages are taken.
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (filter_ && filter_(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

std::unique_ptr<EventLoop::Timer> WindowsEventLoop::MakeTimer(std::function<void()> expired) {
    return std::make_unique<WaitableDeadlineTimer>(*this, std::move(expired));
}
