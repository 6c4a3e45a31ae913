// Input made as a user makes it: through the X server (XTEST) of the test's own display, so
// it reaches the program by the same road as a real keyboard and mouse.
#pragma once

#include <QObject>
#include <QPoint>

#include <Qt>

#include <memory>

class QWidget;
class TestDisplay;

class RealInput : public QObject {
public:
    RealInput();
    ~RealInput() override;

    // Moves the pointer to `at` in `widget` and clicks, with the modifier keys held.
    void Click(QWidget* widget, QPoint at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {});
    // Presses and releases the key with this X keysym, with the modifier keys held.
    void KeyClick(unsigned long keysym, Qt::KeyboardModifiers modifiers = {});
    // Waits until the X server sends the keyboard to `window`; false after a few seconds.
    [[nodiscard]] bool WaitForKeyboardFocus(const QWidget* window);
    // Waits until Qt has handled every key and button release sent so far; false when that
    // takes more than a few seconds (the input went to no window of ours).
    [[nodiscard]] bool Settle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Key(unsigned long keysym, bool press);
    void Modifiers(Qt::KeyboardModifiers modifiers, bool press);
    void WaitForServerGeometry(const QWidget* window);

    std::unique_ptr<TestDisplay> display_;
    int releasesSent_ = 0;
    int releasesSeen_ = 0;
};
