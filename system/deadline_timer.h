// A single-shot timer of the Qt event loop that fires at the very start of a millisecond of
// the tick count. QTimer measures its intervals from the moment it is started, in whole
// milliseconds, which leaves an event due at tick T waiting until well into T, often into
// T + 1; this one waits on a timer file descriptor set to the absolute moment.
#pragma once

#include <QPointer>
#include <QSocketNotifier>

#include <functional>

class DeadlineTimer {
public:
    explicit DeadlineTimer(std::function<void()> onTimeout);
    ~DeadlineTimer();
    DeadlineTimer(const DeadlineTimer&) = delete;
    DeadlineTimer& operator=(const DeadlineTimer&) = delete;

    // Fires when `delay` more milliseconds of the tick count have begun; 0: in the next turn
    // of the event loop. Needs a QCoreApplication. False when the system refused the timer
    // (no descriptor left, for one): it will not fire.
    [[nodiscard]] bool Start(long delay);
    void Stop();

private:
    void OnExpired();

    std::function<void()> onTimeout_;
    int fd_ = -1;
    // Belongs to the application object; once that is gone, so is the notifier.
    QPointer<QSocketNotifier> notifier_;
};
