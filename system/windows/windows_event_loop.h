// The event loop of belvo-rec on Windows: MsgWaitForMultipleObjects over the watched
// handles and the thread's message queue, whose messages are dispatched in every turn (the
// low-level input hooks are called from there, and must not wait). Posted tasks run first.
#pragma once

#include "system/waiting_event_loop.h"

class WindowsEventLoop final : public WaitingEventLoop {
public:
    WindowsEventLoop() = default;

    // A high-resolution waitable timer where the system has one.
    std::unique_ptr<Timer> MakeTimer(std::function<void()> expired) override;

private:
    void WaitAndDispatch() override;
};
