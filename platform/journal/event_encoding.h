// The wheel direction and the side-button number of a mouse record. Windows journal
// records carry neither, yet a scroll up must play back as a scroll up and the second side
// button as the second. Both are kept in the record's `hwnd`, which has no meaning on X11:
//
//   hwnd = 0xBE1F0000 | value      (the upper 24 bits are the tag)
//
//   WM_MOUSEWHEEL   value 1 = up, 2 = down
//   WM_MOUSEHWHEEL  value 3 = left, 4 = right
//   WM_XBUTTONDOWN, WM_XBUTTONUP   value = side button number, 1 for the first (X11 button 8)
//
// Window handles in files made on Windows almost never have this form (their low 16 bits
// index the handle table, whose first entries are not windows), so such files keep reading
// as untagged.
// Records without the tag, or with a value that does not fit the message, play as one
// notch down (WM_MOUSEWHEEL), one notch right (WM_MOUSEHWHEEL) and the first side button.
// Nothing here depends on Qt or X11.
#pragma once

#include "journal/journal.h"

#include <cstdint>

enum class WheelDirection : std::uint8_t { Up = 1, Down = 2, Left = 3, Right = 4 };

constexpr DWORD EventTag = 0xBE1F0000;
constexpr DWORD EventTagMask = 0xFFFFFF00;

constexpr bool IsHorizontal(WheelDirection direction) {
    return direction == WheelDirection::Left || direction == WheelDirection::Right;
}

constexpr UINT WheelMessage(WheelDirection direction) {
    return IsHorizontal(direction) ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL;
}

constexpr DWORD TagWheel(WheelDirection direction) {
    return EventTag | static_cast<DWORD>(direction);
}

// `number` counts from 1; numbers above 255 cannot be kept and read as the first button.
constexpr DWORD TagSideButton(unsigned number) {
    return number >= 1 && number <= 0xFF ? EventTag | number : 0;
}

// The direction a wheel record (WM_MOUSEWHEEL or WM_MOUSEHWHEEL) plays as.
constexpr WheelDirection WheelDirectionOf(const EVENTMSG& record) {
    const bool horizontal = record.message == WM_MOUSEHWHEEL;
    if ((record.hwnd & EventTagMask) == EventTag) {
        const DWORD value = record.hwnd & ~EventTagMask;
        if (value >= 1 && value <= 4) {
            const auto direction = static_cast<WheelDirection>(value);
            if (IsHorizontal(direction) == horizontal)
                return direction;
        }
    }
    return horizontal ? WheelDirection::Right : WheelDirection::Down;
}

// The side button (1 = first) that a WM_XBUTTONDOWN or WM_XBUTTONUP record plays as.
constexpr unsigned SideButtonOf(const EVENTMSG& record) {
    if ((record.hwnd & EventTagMask) == EventTag && (record.hwnd & ~EventTagMask) != 0)
        return record.hwnd & ~EventTagMask;
    return 1;
}
