// Plays input into the Windows desktop through SendInput, marked as this program's own.
// Plain types only, as in low_level_input.h.
#pragma once

#include <cstdint>

namespace InputSender {

// False when the system took none of it (an elevated window has the focus, for one).
bool Key(std::uint32_t virtualKey, std::uint32_t scanCode, bool extended, bool down);
// A point of the virtual desktop, which may lie left of or above the main monitor.
bool MoveTo(std::int32_t x, std::int32_t y);
// 1 left, 2 right, 3 middle, 4 and 5 the X buttons.
bool Button(int button, bool down);
// One notch: up or right when `forward`.
bool Wheel(bool horizontal, bool forward);

} // namespace InputSender
