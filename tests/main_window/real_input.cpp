#include "real_input.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
// Xlib's event names clash with QEvent's.
#undef KeyPress
#undef KeyRelease

#include <stdexcept>

RealInput::RealInput() : display_(XOpenDisplay(nullptr)) {
    if (!display_)
        throw std::runtime_error("RealInput: cannot open the test's X display");
    QCoreApplication::instance()->installEventFilter(this);
}

RealInput::~RealInput() {
    XCloseDisplay(display_);
}

bool RealInput::eventFilter(QObject* watched, QEvent* event) {
    // Each event from the server reaches one QWindow first, before any widget: count it there.
    if ((event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease) &&
        watched->isWindowType())
        ++releasesSeen_;
    return false;
}

void RealInput::Key(unsigned long keysym, bool press) {
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, keysym), press ? True : False,
                      CurrentTime);
    if (!press)
        ++releasesSent_;
}

void RealInput::Modifiers(Qt::KeyboardModifiers modifiers, bool press) {
    if (modifiers & Qt::ControlModifier)
        Key(XK_Control_L, press);
    if (modifiers & Qt::ShiftModifier)
        Key(XK_Shift_L, press);
    if (modifiers & Qt::AltModifier)
        Key(XK_Alt_L, press);
}

void RealInput::Click(QWidget* widget, QPoint at, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers) {
    const QPoint global = widget->mapToGlobal(at);
    const unsigned xButton = button == Qt::RightButton ? 3 : button == Qt::MiddleButton ? 2 : 1;
    XTestFakeMotionEvent(display_, -1, global.x(), global.y(), CurrentTime);
    Modifiers(modifiers, true);
    XTestFakeButtonEvent(display_, xButton, True, CurrentTime);
    XTestFakeButtonEvent(display_, xButton, False, CurrentTime);
    ++releasesSent_;
    Modifiers(modifiers, false);
    XSync(display_, False);
}

void RealInput::KeyClick(unsigned long keysym, Qt::KeyboardModifiers modifiers) {
    Modifiers(modifiers, true);
    Key(keysym, true);
    Key(keysym, false);
    Modifiers(modifiers, false);
    XSync(display_, False);
}

bool RealInput::WaitForKeyboardFocus(const QWidget* window) {
    return QTest::qWaitFor(
        [this, window] {
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(display_, &focus, &revert);
            return focus == window->winId();
        },
        5000);
}

bool RealInput::Settle() {
    const bool all = QTest::qWaitFor([this] { return releasesSeen_ >= releasesSent_; }, 5000);
    releasesSeen_ = releasesSent_;
    return all;
}
