// What the fields of a journal record mean: the Windows virtual-key codes, how key and mouse
// records carry their key and position, and how they keep the wheel direction and the
// side-button number. The accessors read hook events (EVENTMSG) and file records
// (EventRecord) alike. Nothing here depends on Qt or on a desktop.
//
// Key records (WM_KEYDOWN, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSKEYUP):
//   paramL = (scan code << 8) | virtual-key code
//   paramH = scan code, | ExtendedKeyFlag for an extended key (arrows, Delete, right Ctrl, ...)
// Recorders on Windows fill the other bits differently; only these are read back.
//
// Mouse records: paramL = x, paramH = y, in screen pixels (negative left of or above the
// primary screen).
//
// Windows journal records carry no wheel direction and no side-button number, yet a scroll
// up must play back as a scroll up and the second side button as the second. Both are kept
// in the record's `hwnd`, which has no meaning outside Windows:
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
#pragma once

#include "journal/journal.h"

#include <cstdint>
#include <optional>

// Windows virtual-key codes. VK_CANCEL is the Ctrl+Break key, which ends a recording.
constexpr UINT VK_CANCEL = 0x03;
constexpr UINT VK_BACK = 0x08;
constexpr UINT VK_TAB = 0x09;
constexpr UINT VK_CLEAR = 0x0C;
constexpr UINT VK_RETURN = 0x0D;
constexpr UINT VK_SHIFT = 0x10;
constexpr UINT VK_CONTROL = 0x11;
constexpr UINT VK_MENU = 0x12;
constexpr UINT VK_PAUSE = 0x13;
constexpr UINT VK_CAPITAL = 0x14;
constexpr UINT VK_ESCAPE = 0x1B;
constexpr UINT VK_SPACE = 0x20;
constexpr UINT VK_PRIOR = 0x21;
constexpr UINT VK_NEXT = 0x22;
constexpr UINT VK_END = 0x23;
constexpr UINT VK_HOME = 0x24;
constexpr UINT VK_LEFT = 0x25;
constexpr UINT VK_UP = 0x26;
constexpr UINT VK_RIGHT = 0x27;
constexpr UINT VK_DOWN = 0x28;
constexpr UINT VK_SNAPSHOT = 0x2C;
constexpr UINT VK_INSERT = 0x2D;
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_LWIN = 0x5B;
constexpr UINT VK_RWIN = 0x5C;
constexpr UINT VK_APPS = 0x5D;
constexpr UINT VK_NUMPAD0 = 0x60;
constexpr UINT VK_MULTIPLY = 0x6A;
constexpr UINT VK_ADD = 0x6B;
constexpr UINT VK_SUBTRACT = 0x6D;
constexpr UINT VK_DECIMAL = 0x6E;
constexpr UINT VK_DIVIDE = 0x6F;
constexpr UINT VK_F1 = 0x70;
constexpr UINT VK_F10 = 0x79;
constexpr UINT VK_F24 = 0x87;
constexpr UINT VK_NUMLOCK = 0x90;
constexpr UINT VK_SCROLL = 0x91;
constexpr UINT VK_LSHIFT = 0xA0;
constexpr UINT VK_RSHIFT = 0xA1;
constexpr UINT VK_LCONTROL = 0xA2;
constexpr UINT VK_RCONTROL = 0xA3;
constexpr UINT VK_LMENU = 0xA4;
constexpr UINT VK_RMENU = 0xA5;

// Set in a key record's paramH for an extended key.
constexpr UINT ExtendedKeyFlag = 0x8000;

// A hook event or a file record: both have the fields read here.
template <typename Record>
concept JournalRecord = requires(const Record& record) {
    record.message;
    record.paramL;
    record.paramH;
    record.hwnd;
};

constexpr bool IsKeyMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
           message == WM_SYSKEYUP;
}

constexpr bool IsKeyDownMessage(UINT message) {
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

// The fields of a key record.
constexpr UINT KeyParamL(UINT scanCode, UINT virtualKey) {
    return (scanCode & 0xFF) << 8 | virtualKey;
}
constexpr UINT KeyParamH(UINT scanCode, bool extended) {
    return (scanCode & 0xFF) | (extended ? ExtendedKeyFlag : 0);
}

template <JournalRecord Record> constexpr UINT VirtualKeyOf(const Record& record) {
    return record.paramL & 0xFF;
}
template <JournalRecord Record> constexpr UINT ScanCodeOf(const Record& record) {
    return (record.paramL >> 8) & 0xFF;
}
template <JournalRecord Record> constexpr bool IsExtendedKey(const Record& record) {
    return (record.paramH & ExtendedKeyFlag) != 0;
}

// A screen coordinate as a mouse record's paramL (x) or paramH (y).
constexpr UINT PointerParam(int coordinate) {
    return static_cast<UINT>(static_cast<std::int32_t>(coordinate));
}

template <JournalRecord Record> constexpr int PointerXOf(const Record& record) {
    return static_cast<std::int32_t>(record.paramL);
}
template <JournalRecord Record> constexpr int PointerYOf(const Record& record) {
    return static_cast<std::int32_t>(record.paramH);
}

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
template <JournalRecord Record> constexpr WheelDirection WheelDirectionOf(const Record& record) {
    const bool horizontal = record.message == WM_MOUSEHWHEEL;
    const DWORD hwnd = static_cast<DWORD>(record.hwnd);
    if ((hwnd & EventTagMask) == EventTag) {
        const DWORD value = hwnd & ~EventTagMask;
        if (value >= 1 && value <= 4) {
            const auto direction = static_cast<WheelDirection>(value);
            if (IsHorizontal(direction) == horizontal)
                return direction;
        }
    }
    return horizontal ? WheelDirection::Right : WheelDirection::Down;
}

// The side button (1 = first) that a WM_XBUTTONDOWN or WM_XBUTTONUP record plays as.
template <JournalRecord Record> constexpr unsigned SideButtonOf(const Record& record) {
    const DWORD hwnd = static_cast<DWORD>(record.hwnd);
    if ((hwnd & EventTagMask) == EventTag && (hwnd & ~EventTagMask) != 0)
        return hwnd & ~EventTagMask;
    return 1;
}

// The buttons of mouse records: left, right, middle, and the side buttons by number.
enum class MouseButton : std::uint8_t { Left, Right, Middle, Side };

// A mouse button pressed or let go of.
struct ButtonChange {
    MouseButton button;
    unsigned side; // of a side button: 1 = first
    bool down;
};

// What a button record does; nothing for the other records.
template <JournalRecord Record>
constexpr std::optional<ButtonChange> ButtonChangeOf(const Record& record) {
    switch (record.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
        return ButtonChange{MouseButton::Left, 0, record.message == WM_LBUTTONDOWN};
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        return ButtonChange{MouseButton::Right, 0, record.message == WM_RBUTTONDOWN};
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
        return ButtonChange{MouseButton::Middle, 0, record.message == WM_MBUTTONDOWN};
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP:
        return ButtonChange{MouseButton::Side, SideButtonOf(record),
                            record.message == WM_XBUTTONDOWN};
    default:
        return std::nullopt;
    }
}
