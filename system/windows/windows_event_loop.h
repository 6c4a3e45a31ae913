// The event loop of belvo-rec on Windows: MsgWaitForMultipleObjects over the watched
// handles and the thread's message queue, whose messages are dispatched in every turn (the
// low-level input hooks are called from there, and must not wait). Posted tasks run first.
// A window program's messages go through the same loop, so its windows and the journal
// share one thread and one queue.
#pragma once

#include "system/waiting_event_loop.h"

#include <functional>
#include <utility>

struct tagMSG;

class WindowsEventLoop final : public WaitingEventLoop {
public:
    WindowsEventLoop() = default;

    // A high-resolution waitable timer where the system has one.
    std::unique_ptr<Timer> MakeTimer(std::function<void()> expired) override;

    // Sees each message taken from the queue before it is dispatched (a window's keyboard
    // shortcuts and its dialog keys); true when it handled the message, which then goes no
    // further. Messages that modal windows take in loops of their own pass it by.
    using MessageFilter = std::function<bool(tagMSG& message)>;
    void SetMessageFilter(MessageFilter filter) { filter_ = std::move(filter); }

private:
    void WaitAndDispatch() override;

    MessageFilter filter_;
};
