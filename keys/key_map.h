// The keys of a Linux keyboard (kernel input codes, X key symbols, which XKB shares) in the
// vocabulary of Windows key records: PC set-1 scan codes with their extended flag, and
// Windows virtual-key codes. Free of any display connection; the keys' names, which need no
// X headers, are in keys/virtual_key_names.h.
#pragma once

#include "journal/event_vocabulary.h"

#include <string_view>

// A key of a PC keyboard. X servers on Linux number their keys as the kernel's input codes
// plus XKeycodeOffset, whatever the layout, so the input code names the physical key.
struct PhysicalKey {
    unsigned short inputCode;
    unsigned char scanCode;
    bool extended;
    // The key's virtual key on a US layout, for keys whose symbol has none of its own.
    unsigned char virtualKey;
};

constexpr unsigned XKeycodeOffset = 8;

// Null when the key is not a PC keyboard key.
const PhysicalKey* PhysicalKeyByInputCode(unsigned inputCode);
// Null when no key has this scan code. Scan code 0x46 extended is the Pause key, which
// Windows reports that way while Ctrl is held (Ctrl+Break).
const PhysicalKey* PhysicalKeyByScanCode(unsigned scanCode, bool extended);

// The virtual key that an X keysym stands for, or 0. Left and right modifiers give the
// generic VK_SHIFT, VK_CONTROL and VK_MENU, as Windows key messages do.
UINT VirtualKeyForKeysym(unsigned long keysym);
// The keysym that types a virtual key, or 0 (NoSymbol) when there is none.
unsigned long KeysymForVirtualKey(UINT virtualKey);
