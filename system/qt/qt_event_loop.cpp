/*
 * Runs EventLoop on Qt. Watches are QSocketNotifiers owned by the application object, and timers
 * are DeadlineTimers built on those watches. Posted tasks are zero-delay single shots on the
 * application. Quit ends QCoreApplication::exec.
 */
#include "system/qt/qt_event_loop.h"

#include "system/deadline_timer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>

namespace {

class QtWatch final : public EventLoop::Watch {
public:
    QtWatch(int fd, std::function<void()> ready)
        // A notifier belongs to the application object and dies with it.
        : notifier_(new QSocketNotifier(fd, QSocketNotifier::Read, QCoreApplication::instance())) {
        // With the notifier as context, the connection ends when the notifier is deleted.
        QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, std::move(ready));
    }
    ~QtWatch() override {
        // The QPointer is null once the application has deleted the notifier.
        if (!notifier_)
            return;
        // This may run inside the notifier's own signal.
        notifier_->setEnabled(false);
        notifier_->disconnect();
        // Deleting the notifier directly while its signal is running is unsafe, so the deletion is
        // left to the event loop.
        notifier_->deleteLater();
    }
    QtWatch(const QtWatch&) = delete;
    QtWatch& operator=(const QtWatch&) = delete;

private:
    QPointer<QSocketNotifier> notifier_;
};

} // namespace

std::unique_ptr<EventLoop::Watch> QtEventLoop::WatchReadable(Waitable fd,
                                                             std::function<void()> ready) {
    // With no application, the watch is null, and a DeadlineTimer's Start then returns false.
    if (!QCoreApplication::instance())
        return nullptr;
    return std::make_unique<QtWatch>(fd, std::move(ready));
}

std::unique_ptr<EventLoop::Timer> QtEventLoop::MakeTimer(std::function<void()> expired) {
    return std::make_unique<DeadlineTimer>(*this, std::move(expired));
}

void QtEventLoop::Post(std::function<void()> task) {
    // The task runs in a later turn of the loop. With no application, it is dropped.
    if (QCoreApplication* const app = QCoreApplication::instance())
        QTimer::singleShot(0, app, std::move(task));
}

void QtEventLoop::Quit(int status) {
    QCoreApplication::exit(status);
}
