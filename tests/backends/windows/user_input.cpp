/*
 * Makes keyboard and mouse input with SendInput, one event per call, and reads back where the
 * pointer is and whether a key is down. MoveTo turns a desktop pixel into the 0 to 65535 absolute
 * scale that spans the whole virtual desktop.
 */
#include "user_input.h"

#include <windows.h>

namespace {
void Send(INPUT input) {
    SendInput(1, &input, sizeof input);
}
} // namespace

namespace UserInput {

void Key(std::uint32_t virtualKey, std::uint32_t scanCode, bool down) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = static_cast<WORD>(virtualKey);
    input.ki.wScan = static_cast<WORD>(scanCode);
    // With no KEYEVENTF_SCANCODE flag the system goes by wVk, and wScan rides along in the event.
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    Send(input);
}

void MoveTo(int x, int y) {
    const int width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const int height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK;
    // Offsets from the virtual desktop's left edge are scaled so its last pixel lands on 65535,
    // rounding to nearest; the 64-bit product keeps x * 65535 from overflowing. On a 640-wide
    // desktop starting at 0, x = 100 gives (6553500 + 319) / 639 = 10256.
    input.mi.dx =
        static_cast<LONG>((static_cast<long long>(x - GetSystemMetrics(SM_XVIRTUALSCREEN)) * 65535 +
                           (width - 1) / 2) /
                          (width - 1));
    input.mi.dy =
        static_cast<LONG>((static_cast<long long>(y - GetSystemMetrics(SM_YVIRTUALSCREEN)) * 65535 +
                           (height - 1) / 2) /
                          (height - 1));
    Send(input);
}

void LeftButton(bool down) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    Send(input);
}

void RightButton(bool down) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_RIGHTUP;
    Send(input);
}

void PointerAt(int& x, int& y) {
    POINT at{};
    GetCursorPos(&at);
    x = at.x;
    y = at.y;
}

bool KeyDown(std::uint32_t virtualKey) {
    // Only the high bit, set while the key is down now, counts; the low bit is ignored.
    return (GetAsyncKeyState(static_cast<int>(virtualKey)) & 0x8000) != 0;
}

} // namespace UserInput
