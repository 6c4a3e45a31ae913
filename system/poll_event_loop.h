// The event loop of a program without a toolkit (belvo-rec): poll() over the watched
// descriptors, with the posted tasks run first in each turn. Quit() takes effect once the
// turn is over.
#pragma once

#include "system/waiting_event_loop.h"

class PollEventLoop final : public WaitingEventLoop {
public:
    PollEventLoop() = default;

    std::unique_ptr<Timer> MakeTimer(std::function<void()> expired) override;

private:
    void WaitAndDispatch() override;
};
