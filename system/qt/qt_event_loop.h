// The event loop of the window program: Qt's own, through the application object. Watches
// and timers work while a QCoreApplication exists; made without one, or kept after it is
// gone, they do nothing.
#pragma once

#include "base/event_loop.h"

class QtEventLoop final : public EventLoop {
public:
    std::unique_ptr<Watch> WatchReadable(Waitable fd, std::function<void()> ready) override;
    std::unique_ptr<Timer> MakeTimer(std::function<void()> expired) override;
    void Post(std::function<void()> task) override;
    // Ends QCoreApplication::exec() with this status.
    void Quit(int status) override;
};
