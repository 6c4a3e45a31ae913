#include "backends/x11/keyboard_layout.h"

#include "keys/key_map.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

unsigned long KeyboardLayout::BaseKeysym(unsigned keycode) const {
    return XkbKeycodeToKeysym(display_, static_cast<KeyCode>(keycode), 0, 0);
}

bool KeyboardLayout::HasSymbols(unsigned keycode) const {
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(display_, &minKeycode, &maxKeycode);
    if (keycode < static_cast<unsigned>(minKeycode) || keycode > static_cast<unsigned>(maxKeycode))
        return false;
    const auto code = static_cast<KeyCode>(keycode);
    return XkbKeycodeToKeysym(display_, code, 0, 0) != NoSymbol ||
           XkbKeycodeToKeysym(display_, code, 0, 1) != NoSymbol;
}

KeyIdentity KeyboardLayout::Identify(unsigned keycode, unsigned state) const {
    KeySym typed = NoSymbol;
    unsigned int modifiersUsed = 0;
    XkbLookupKeySym(display_, static_cast<KeyCode>(keycode), state, &modifiersUsed, &typed);
    return IdentifyKey(keycode >= XKeycodeOffset ? keycode - XKeycodeOffset : 0, typed,
                       BaseKeysym(keycode));
}

ModifierRole KeyboardLayout::RoleOf(unsigned keycode) const {
    return RoleOfKey(BaseKeysym(keycode));
}

unsigned KeyboardLayout::KeycodeFor(UINT scanCode, bool extended, UINT virtualKey) const {
    if (scanCode != 0) {
        const PhysicalKey* const key = PhysicalKeyByScanCode(scanCode, extended);
        if (key && HasSymbols(key->inputCode + XKeycodeOffset))
            return key->inputCode + XKeycodeOffset;
    }
    const unsigned long keysym = KeysymForVirtualKey(virtualKey);
    return keysym != NoSymbol ? XKeysymToKeycode(display_, keysym) : 0;
}
