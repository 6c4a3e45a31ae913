#include "keys/key_identity.h"

#include "keys/key_map.h"

#include <X11/keysym.h>

namespace {
// Windows knows AltGr as the right Alt key, wherever the layout puts it.
constexpr KeyIdentity AltGr{VK_MENU, 0x38, true};
// Ctrl+Pause is Break, with a scan code of its own.
constexpr KeyIdentity Break{VK_CANCEL, 0x46, true};
} // namespace

KeyIdentity IdentifyKey(unsigned inputCode, unsigned long typed, unsigned long base) {
    if (base == XK_ISO_Level3_Shift)
        return AltGr;
    const PhysicalKey* const key = inputCode ? PhysicalKeyByInputCode(inputCode) : nullptr;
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

ModifierRole RoleOfKey(unsigned long base) {
    switch (base) {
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

UINT KeyMessage(bool down, UINT virtualKey, ModifierRole role, bool altHeld, bool controlHeld) {
    // The Alt key's own release still counts as made while Alt is held.
    const bool alt = altHeld || (!down && role == ModifierRole::Alt);
    const bool system = !controlHeld && (alt || virtualKey == VK_F10);
    if (system)
        return down ? WM_SYSKEYDOWN : WM_SYSKEYUP;
    return down ? WM_KEYDOWN : WM_KEYUP;
}
