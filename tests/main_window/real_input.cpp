#include "real_input.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>
#include <QWidget>

#include "test_display.h"

#include <tuple>

#include <X11/keysym.h>
// Xlib's event names clash with QEvent's.
#undef KeyPress
#undef KeyRelease

RealInput::RealInput() : display_(std::make_unique<TestDisplay>()) {
    QCoreApplication::instance()->installEventFilter(this);
}

RealInput::~RealInput() = default;

bool RealInput::eventFilter(QObject* watched, QEvent* event) {
    // Each event from the server reaches one QWindow first, before any widget: count it there.
    if ((event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonRelease) &&
        watched->isWindowType())
        ++releasesSeen_;
    return false;
}

void RealInput::Key(unsigned long keysym, bool press) {
    display_->Key(display_->KeycodeOf(keysym), press);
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
    WaitForServerGeometry(widget->window());
    const QPoint global = widget->mapToGlobal(at);
    const unsigned xButton = button == Qt::RightButton ? 3 : button == Qt::MiddleButton ? 2 : 1;
    display_->Move(global.x(), global.y());
    Modifiers(modifiers, true);
    display_->Click(xButton);
    ++releasesSent_;
    Modifiers(modifiers, false);
    display_->Sync();
}

void RealInput::KeyClick(unsigned long keysym, Qt::KeyboardModifiers modifiers) {
    Modifiers(modifiers, true);
    Key(keysym, true);
    Key(keysym, false);
    Modifiers(modifiers, false);
    display_->Sync();
}

void RealInput::WaitForServerGeometry(const QWidget* window) {
    // Qt resizes a window (a fold, an unfold) without waiting for the server; until the
    // server has the new size, a click below the old bottom edge would miss the window. A
    // window that never gets there shows in Settle(), which then misses the click.
    std::ignore = QTest::qWaitFor(
        [this, window] {
            XWindowAttributes attributes{};
            return XGetWindowAttributes(display_->Get(), window->winId(), &attributes) &&
                   attributes.width == window->width() && attributes.height == window->height();
        },
        5000);
}

bool RealInput::WaitForKeyboardFocus(const QWidget* window) {
    return QTest::qWaitFor(
        [this, window] {
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(display_->Get(), &focus, &revert);
            return focus == window->winId();
        },
        5000);
}

bool RealInput::Settle() {
    // Generous: a build under the sanitizers, on a busy machine, is slow.
    const bool all = QTest::qWaitFor([this] { return releasesSeen_ >= releasesSent_; }, 15000);
    releasesSeen_ = releasesSent_;
    return all;
}
