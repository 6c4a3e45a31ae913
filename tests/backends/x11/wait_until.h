// Waiting in the Qt event loop, where the backend does its work, for what a test expects.
// Include it before Xlib's headers, whose macros (None, Bool, Status) would break Qt's.
#pragma once

#include <QEventLoop>
#include <QTimer>

#include <chrono>

// Runs the event loop until `done` holds; false when `timeout` passed first.
template <typename Done>
bool WaitUntil(Done&& done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}
