// The event loop that the journal and its devices run on, free of any toolkit: the window
// program runs it on Qt's loop, belvo-rec on a plain poll() loop, the engine's tests on a
// simulated clock. Everything runs in the one thread that runs the loop.
#pragma once

#include <functional>
#include <memory>

class EventLoop {
public:
    // Watching lasts as long as this object.
    class Watch {
    public:
        virtual ~Watch() = default;
    };

    // A single-shot timer on the tick clock (milliseconds of CLOCK_MONOTONIC).
    class Timer {
    public:
        virtual ~Timer() = default;
        // Fires when `delay` more milliseconds of the tick count have begun; 0: in the next
        // turn of the loop. False when the system refused the timer: it will not fire.
        [[nodiscard]] virtual bool Start(long delay) = 0;
        virtual void Stop() = 0;
    };

    virtual ~EventLoop() = default;

    // Calls `ready` in the loop whenever `fd` can be read. Null when the loop cannot watch
    // now (Qt's loop without its application object).
    virtual std::unique_ptr<Watch> WatchReadable(int fd, std::function<void()> ready) = 0;
    virtual std::unique_ptr<Timer> MakeTimer(std::function<void()> expired) = 0;
    // Runs `task` in a later turn of the loop; dropped when the loop is gone by then.
    virtual void Post(std::function<void()> task) = 0;
    // Ends the running loop with this status.
    virtual void Quit(int status) = 0;
};
