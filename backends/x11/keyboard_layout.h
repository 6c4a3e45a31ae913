// The display's current keyboard map seen through Windows key records: which virtual key and
// scan code an X key event stands for, and which X key plays a key record. Free of Qt.
#pragma once

#include "journal/journal.h"
#include "keys/key_identity.h"

#include <X11/Xlib.h>

class KeyboardLayout {
public:
    explicit KeyboardLayout(Display* display) : display_(display) {}

    // The key of an X key event; `state` is the event's modifier and group state.
    KeyIdentity Identify(unsigned keycode, unsigned state) const;
    ModifierRole RoleOf(unsigned keycode) const;

    // The key that plays a key record: the key with its scan code when the keyboard has
    // one, else a key typing its virtual key; 0 when the map has neither.
    unsigned KeycodeFor(UINT scanCode, bool extended, UINT virtualKey) const;

private:
    unsigned long BaseKeysym(unsigned keycode) const;
    bool HasSymbols(unsigned keycode) const;

    Display* display_;
};
