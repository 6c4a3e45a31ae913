#include "input_injector.h"

#include "journal/event_encoding.h"

#include <X11/extensions/XTest.h>

#include <cstdint>

namespace {

constexpr UINT ExtendedKeyFlag = 0x8000;
constexpr unsigned FirstWheelButton = 4;
constexpr unsigned FirstSideButton = 8;

int X(const EVENTMSG& record) {
    return static_cast<std::int32_t>(record.paramL);
}
int Y(const EVENTMSG& record) {
    return static_cast<std::int32_t>(record.paramH);
}

} // namespace

void InputInjector::Begin() {
    Display* const display = connection_.Get();
    Window root = None;
    Window child = None;
    int winX = 0;
    int winY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &pointerX_, &pointerY_,
                       &winX, &winY, &mask))
        pointerX_ = pointerY_ = -1;
    unsigned char map[256];
    buttonCount_ = static_cast<unsigned>(XGetPointerMapping(display, map, sizeof map));
}

void InputInjector::Play(const EVENTMSG& record) {
    switch (record.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        PlayKey(record);
        break;
    case WM_MOUSEMOVE:
        // A move always moves, so that a recording plays back move for move.
        pointerX_ = pointerY_ = -1;
        MoveTo(X(record), Y(record));
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        PlayButton(1, record.message == WM_LBUTTONDOWN, record);
        break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        PlayButton(2, record.message == WM_MBUTTONDOWN, record);
        break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        PlayButton(3, record.message == WM_RBUTTONDOWN, record);
        break;
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP:
        PlayButton(FirstSideButton - 1 + SideButtonOf(record), record.message == WM_XBUTTONDOWN,
                   record);
        break;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        PlayWheel(record);
        break;
    default:
        return; // unknown to this player: skipped
    }
    XFlush(connection_.Get());
}

void InputInjector::Settle() {
    // A round trip, not just a flush: the server hands what RECORD saw of the input on only
    // when it next sends some client a reply, and the cancel chord is watched through it.
    XSync(connection_.Get(), False);
}

void InputInjector::PlayKey(const EVENTMSG& record) {
    // Only these bits mean the same in records made by every recorder.
    const UINT virtualKey = record.paramL & 0xFF;
    const UINT scanCode = (record.paramL >> 8) & 0xFF;
    const bool extended = (record.paramH & ExtendedKeyFlag) != 0;
    const unsigned keycode = layout_.KeycodeFor(scanCode, extended, virtualKey);
    if (keycode != 0)
        Key(keycode, record.message == WM_KEYDOWN || record.message == WM_SYSKEYDOWN);
}

void InputInjector::PlayButton(unsigned button, bool down, const EVENTMSG& record) {
    MoveTo(X(record), Y(record));
    Button(button, down);
}

void InputInjector::PlayWheel(const EVENTMSG& record) {
    MoveTo(X(record), Y(record));
    const unsigned button = FirstWheelButton - 1 + static_cast<unsigned>(WheelDirectionOf(record));
    Button(button, true);
    Button(button, false);
}

void InputInjector::MoveTo(int x, int y) {
    if (x == pointerX_ && y == pointerY_)
        return;
    XTestFakeMotionEvent(connection_.Get(), -1, x, y, CurrentTime);
    pointerX_ = x;
    pointerY_ = y;
}

void InputInjector::Key(unsigned keycode, bool down) {
    XTestFakeKeyEvent(connection_.Get(), keycode, down ? True : False, CurrentTime);
}

void InputInjector::Button(unsigned button, bool down) {
    // The server refuses buttons the pointer does not have.
    if (button > buttonCount_)
        return;
    XTestFakeButtonEvent(connection_.Get(), button, down ? True : False, CurrentTime);
}
