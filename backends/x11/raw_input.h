// The input stream as the RECORD extension delivers it: input events, and marks put into
// the stream. Free of Qt.
#pragma once

#include <X11/Xlib.h>

#include <bitset>
#include <cstdint>

// X button numbers: 1 left, 2 middle, 3 right, from 4 the wheel (up, down, left, right),
// from 8 the side buttons.
constexpr unsigned FirstWheelButton = 4;
constexpr unsigned FirstSideButton = 8;

// Which keycodes are down.
using KeyState = std::bitset<256>;

// One input event as the server delivered it, or a mark put into the stream.
struct RawInput {
    static constexpr std::uint8_t MarkType = 0;

    std::uint8_t type;   // KeyPress, KeyRelease, ButtonPress, ButtonRelease, MotionNotify, MarkType
    std::uint8_t detail; // the keycode or the button
    std::int16_t x;      // pointer position on the root window
    std::int16_t y;
    std::uint16_t state; // modifiers, group and buttons as they were before the event
    Time time;           // the server's time stamp
    std::uint32_t mark;  // the mark's number
};

// A point in the input stream: the input before it came before the mark was put.
struct InputMark {
    std::uint32_t number;
    KeyState keysDown; // at that point
};
