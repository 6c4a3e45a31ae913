// The event loop that the journal and its devices run on, free of any toolkit: the window
// program runs it on Qt's loop, belvo-rec on a plain poll() loop (on Windows on
// MsgWaitForMultipleObjects), the engine's tests on a simulated clock. Everything runs in the
// one thread that runs the loop.
#pragma once

#include <functional>
#include <memory>

class EventLoop {
public:
    // What a loop waits on: a file descriptor, or on Windows a handle.
#ifdef _WIN32
    using Waitable = void*;
#else
    using Waitable = int;
#endif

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

    // Calls `ready` in the loop whenever `waitable` can be read (a handle: is signalled).
    // Null when the loop cannot watch now (Qt's loop without its application object).
    virtual std::unique_ptr<Watch> WatchReadable(Waitable waitable,
                                                 std::function<void()> ready) = 0;
    virtual std::unique_ptr<Timer> MakeTimer(std::function<void()> expired) = 0;
    // Runs `task` in a later turn of the loop; dropped when the loop is gone by then.
    virtual void Post(std::function<void()> task) = 0;
    // Ends the running loop with this status.
    virtual void Quit(int status) = 0;
};
