// SIGINT, SIGTERM, SIGHUP and SIGQUIT end an event loop: in the loop (through a pipe that
// the signal handler writes to), the program's last words run, then the loop ends with the
// status 128 + the signal's number, as a shell reports it. The first signal of each kind is
// handled so; the next one gets the default action, so that a program that no longer
// answers can still be ended. On Windows the console's Ctrl+C counts as SIGINT, its closing
// (and logoff, shutdown) as SIGTERM (windows/windows_termination_signals.cpp).
#pragma once

#include "base/event_loop.h"

#include <functional>
#include <memory>

class TerminationSignals {
public:
    // The loop must outlive this object.
    TerminationSignals(EventLoop& loop, std::function<void()> beforeQuit);
    // The signals get their default action back.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void OnSignalled();

    EventLoop& loop_;
    std::function<void()> beforeQuit_;
    std::unique_ptr<EventLoop::Watch> watch_;
};
