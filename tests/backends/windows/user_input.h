// Input as a user makes it on Windows (SendInput without Belvo's tag, from a thread of the
// test's own), and what the desktop then holds. Plain types: <windows.h> stays in the .cpp.
#pragma once

#include <cstdint>

namespace UserInput {

void Key(std::uint32_t virtualKey, std::uint32_t scanCode, bool down);
void MoveTo(int x, int y);
void LeftButton(bool down);
void RightButton(bool down);
// Where the pointer is, and whether a key is down, as the system sees them now.
void PointerAt(int& x, int& y);
bool KeyDown(std::uint32_t virtualKey);

} // namespace UserInput
