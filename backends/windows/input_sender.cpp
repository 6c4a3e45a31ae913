#include "backends/windows/input_sender.h"

#include "backends/windows/low_level_input.h"

#include <windows.h>

namespace {

bool Send(INPUT input) {
    return SendInput(1, &input, sizeof input) == 1;
}

INPUT Mouse(DWORD flags, DWORD data = 0) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.mouseData = data;
    input.mi.dwExtraInfo = OwnInjectionTag;
    return input;
}

} // namespace

namespace InputSender {

bool Key(std::uint32_t virtualKey, std::uint32_t scanCode, bool extended, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    // Both: the scan code alone would reach the hooks as virtual key 0.
    input.ki.wVk = static_cast<WORD>(virtualKey);
    input.ki.wScan = static_cast<WORD>(scanCode);
    input.ki.dwFlags = (extended ? KEYEVENTF_EXTENDEDKEY : 0) | (down ? 0 : KEYEVENTF_KEYUP) |
                       (virtualKey == 0 ? KEYEVENTF_SCANCODE : 0);
    input.ki.dwExtraInfo = OwnInjectionTag;
    return Send(input);
}

bool MoveTo(std::int32_t x, std::int32_t y) {
    const int left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const int top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (width < 2 || height < 2)
        return false;
    // Absolute positions run from 0 to 65535 across the virtual desktop.
    INPUT input = Mouse(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK);
    input.mi.dx = static_cast<LONG>((static_cast<long long>(x - left) * 65535 + (width - 1) / 2) /
                                    (width - 1));
    input.mi.dy = static_cast<LONG>((static_cast<long long>(y - top) * 65535 + (height - 1) / 2) /
                                    (height - 1));
    return Send(input);
}

bool Button(int button, bool down) {
    switch (button) {
    case 1:
        return Send(Mouse(down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP));
    case 2:
        return Send(Mouse(down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP));
    case 3:
        return Send(Mouse(down ? MOUSEEVENTF_MIDDLEDOWN : MOUSEEVENTF_MIDDLEUP));
    case 4:
    case 5:
        return Send(
            Mouse(down ? MOUSEEVENTF_XDOWN : MOUSEEVENTF_XUP, button == 4 ? XBUTTON1 : XBUTTON2));
    default:
        return true;
    }
}

bool Wheel(bool horizontal, bool forward) {
    const auto delta = static_cast<DWORD>(forward ? WHEEL_DELTA : -WHEEL_DELTA);
    return Send(Mouse(horizontal ? MOUSEEVENTF_HWHEEL : MOUSEEVENTF_WHEEL, delta));
}

} // namespace InputSender
