#include "backends/x11/keyboard_layout.h"

#include "keys/key_map.h"

#include <X11/XKBlib.h>
#include <X11/keysym.h>

namespace {
// Windows knows AltGr as the right Alt key, wherever the X layout puts it.
constexpr KeyIdentity AltGr{VK_MENU, 0x38, true};
// Ctrl+Pause is Break, with a scan code of its own.
constexpr KeyIdentity Break{VK_CANCEL, 0x46, true};
} // namespace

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
    const unsigned long base = BaseKeysym(keycode);
    if (base == XK_ISO_Level3_Shift)
        return AltGr;
    KeySym typed = NoSymbol;
    unsigned int modifiersUsed = 0;
    XkbLookupKeySym(display_, static_cast<KeyCode>(keycode), state, &modifiersUsed, &typed);
    const PhysicalKey* const key =
        keycode >= XKeycodeOffset ? PhysicalKeyByInputCode(keycode - XKeycodeOffset) : nullptr;
    // The symbol the key types now decides (Ctrl+Pause is Break, a keypad key with Num Lock
    // is a digit), then the key's plain symbol (Shift+1 is still the 1 key), then its place.
    UINT virtualKey = VirtualKeyForKeysym(typed);
    if (virtualKey == 0)
        virtualKey = VirtualKeyForKeysym(base);
    if (virtualKey == 0 && key)
        virtualKey = key->virtualKey;
    if (virtualKey == VK_CANCEL)
        return Break;
    if (!key)
        return KeyIdentity{virtualKey, 0, false};
    return KeyIdentity{virtualKey, key->scanCode, key->extended};
}

ModifierRole KeyboardLayout::RoleOf(unsigned keycode) const {
    switch (BaseKeysym(keycode)) {
    case XK_Control_L:
    case XK_Control_R:
        return ModifierRole::Control;
    case XK_Alt_L:
    case XK_Alt_R:
    case XK_Meta_L:
    case XK_Meta_R:
        return ModifierRole::Alt;
    case XK_ISO_Level3_Shift:
        return ModifierRole::AltGr;
    default:
        return ModifierRole::Plain;
    }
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
