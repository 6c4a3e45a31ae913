// SIGINT, SIGTERM, SIGHUP and SIGQUIT brought into the Qt event loop: the handler runs
// there, in the thread that made this object, with the signal's number (through a pipe that
// the signal handler writes to). The first signal of each kind is handled so; the next one gets the
// default action, so that a program that no longer answers can still be ended.
#pragma once

#include <QPointer>
#include <QSocketNotifier>

#include <functional>

class TerminationSignals {
public:
    // Needs a QCoreApplication.
    explicit TerminationSignals(std::function<void(int signal)> handler);
    // The signals get their default action back.
    ~TerminationSignals();
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

private:
    void OnSignalled();

    std::function<void(int)> handler_;
    // Belongs to the application object; once that is gone, so is the notifier.
    QPointer<QSocketNotifier> notifier_;
};
