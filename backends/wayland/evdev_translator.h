// Turns the kernel's input events (evdev) into journal records as the X11 backend makes
// them for the same input: key messages with the virtual key from the keyboard layout and
// the scan code of the physical key, buttons, wheel notches in the documented encoding.
// The pointer's position is not in evdev: it is rebuilt from relative motion, starting at
// the origin given and kept on the screen, so positions are approximate.
#pragma once

#include "backends/wayland/xkb_layout.h"
#include "journal/journal.h"
#include "keys/key_identity.h"

#include <linux/input.h>

#include <map>
#include <vector>

class EvdevTranslator {
public:
    // `width` and `height`: the screen the pointer stays on; its start is (`x`, `y`).
    EvdevTranslator(int x, int y, int width, int height);

    bool LayoutReady() const { return layout_.Ready(); }
    // Follows the event and appends the records it makes, stamped with its time.
    void Translate(const input_event& event, std::vector<EVENTMSG>& records);
    bool ControlHeld() const;

private:
    bool Held(ModifierRole a, ModifierRole b) const;
    void Key(unsigned code, int value, DWORD time, std::vector<EVENTMSG>& records);
    void Button(unsigned code, bool down, DWORD time, std::vector<EVENTMSG>& records);
    void Wheel(bool horizontal, int notches, DWORD time, std::vector<EVENTMSG>& records);
    // The motion of the current frame, made a move before anything else of it.
    void Move(DWORD time, std::vector<EVENTMSG>& records);

    XkbLayout layout_;
    // The keys down, with their roles.
    std::map<unsigned, ModifierRole> down_;
    int x_;
    int y_;
    int width_;
    int height_;
    int pendingX_ = 0;
    int pendingY_ = 0;
};
