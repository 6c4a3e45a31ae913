#include "keys/key_map.h"

#include <X11/XF86keysym.h>
#include <X11/keysym.h>

namespace {

// Kernel input code, set-1 scan code, extended, virtual key on a US layout. Windows reports
// Num Lock as extended and Pause as not, the reverse of what the keyboard sends.
constexpr PhysicalKey physicalKeys[] = {
    {1, 0x01, false, VK_ESCAPE},
    {2, 0x02, false, '1'},
    {3, 0x03, false, '2'},
    {4, 0x04, false, '3'},
    {5, 0x05, false, '4'},
    {6, 0x06, false, '5'},
    {7, 0x07, false, '6'},
    {8, 0x08, false, '7'},
    {9, 0x09, false, '8'},
    {10, 0x0A, false, '9'},
    {11, 0x0B, false, '0'},
    {12, 0x0C, false, 0xBD}, // VK_OEM_MINUS
    {13, 0x0D, false, 0xBB}, // VK_OEM_PLUS
    {14, 0x0E, false, VK_BACK},
    {15, 0x0F, false, VK_TAB},
    {16, 0x10, false, 'Q'},
    {17, 0x11, false, 'W'},
    {18, 0x12, false, 'E'},
    {19, 0x13, false, 'R'},
    {20, 0x14, false, 'T'},
    {21, 0x15, false, 'Y'},
    {22, 0x16, false, 'U'},
    {23, 0x17, false, 'I'},
    {24, 0x18, false, 'O'},
    {25, 0x19, false, 'P'},
    {26, 0x1A, false, 0xDB}, // VK_OEM_4
    {27, 0x1B, false, 0xDD}, // VK_OEM_6
    {28, 0x1C, false, VK_RETURN},
    {29, 0x1D, false, VK_CONTROL},
    {30, 0x1E, false, 'A'},
    {31, 0x1F, false, 'S'},
    {32, 0x20, false, 'D'},
    {33, 0x21, false, 'F'},
    {34, 0x22, false, 'G'},
    {35, 0x23, false, 'H'},
    {36, 0x24, false, 'J'},
    {37, 0x25, false, 'K'},
    {38, 0x26, false, 'L'},
    {39, 0x27, false, 0xBA}, // VK_OEM_1
    {40, 0x28, false, 0xDE}, // VK_OEM_7
    {41, 0x29, false, 0xC0}, // VK_OEM_3
    {42, 0x2A, false, VK_SHIFT},
    {43, 0x2B, false, 0xDC}, // VK_OEM_5
    {44, 0x2C, false, 'Z'},
    {45, 0x2D, false, 'X'},
    {46, 0x2E, false, 'C'},
    {47, 0x2F, false, 'V'},
    {48, 0x30, false, 'B'},
    {49, 0x31, false, 'N'},
    {50, 0x32, false, 'M'},
    {51, 0x33, false, 0xBC}, // VK_OEM_COMMA
    {52, 0x34, false, 0xBE}, // VK_OEM_PERIOD
    {53, 0x35, false, 0xBF}, // VK_OEM_2
    {54, 0x36, false, VK_SHIFT},
    {55, 0x37, false, VK_MULTIPLY},
    {56, 0x38, false, VK_MENU},
    {57, 0x39, false, VK_SPACE},
    {58, 0x3A, false, VK_CAPITAL},
    {59, 0x3B, false, VK_F1},
    {60, 0x3C, false, VK_F1 + 1},
    {61, 0x3D, false, VK_F1 + 2},
    {62, 0x3E, false, VK_F1 + 3},
    {63, 0x3F, false, VK_F1 + 4},
    {64, 0x40, false, VK_F1 + 5},
    {65, 0x41, false, VK_F1 + 6},
    {66, 0x42, false, VK_F1 + 7},
    {67, 0x43, false, VK_F1 + 8},
    {68, 0x44, false, VK_F10},
    {69, 0x45, true, VK_NUMLOCK},
    {70, 0x46, false, VK_SCROLL},
    {71, 0x47, false, VK_NUMPAD0 + 7},
    {72, 0x48, false, VK_NUMPAD0 + 8},
    {73, 0x49, false, VK_NUMPAD0 + 9},
    {74, 0x4A, false, VK_SUBTRACT},
    {75, 0x4B, false, VK_NUMPAD0 + 4},
    {76, 0x4C, false, VK_NUMPAD0 + 5},
    {77, 0x4D, false, VK_NUMPAD0 + 6},
    {78, 0x4E, false, VK_ADD},
    {79, 0x4F, false, VK_NUMPAD0 + 1},
    {80, 0x50, false, VK_NUMPAD0 + 2},
    {81, 0x51, false, VK_NUMPAD0 + 3},
    {82, 0x52, false, VK_NUMPAD0},
    {83, 0x53, false, VK_DECIMAL},
    {86, 0x56, false, 0xE2}, // VK_OEM_102, the key left of Z on European keyboards
    {87, 0x57, false, VK_F1 + 10},
    {88, 0x58, false, VK_F1 + 11},
    {92, 0x79, false, 0x1C}, // Henkan, VK_CONVERT
    {93, 0x70, false, 0x15}, // Katakana/Hiragana, VK_KANA
    {94, 0x7B, false, 0x1D}, // Muhenkan, VK_NONCONVERT
    {96, 0x1C, true, VK_RETURN},
    {97, 0x1D, true, VK_CONTROL},
    {98, 0x35, true, VK_DIVIDE},
    {99, 0x37, true, VK_SNAPSHOT},
    {100, 0x38, true, VK_MENU},
    {102, 0x47, true, VK_HOME},
    {103, 0x48, true, VK_UP},
    {104, 0x49, true, VK_PRIOR},
    {105, 0x4B, true, VK_LEFT},
    {106, 0x4D, true, VK_RIGHT},
    {107, 0x4F, true, VK_END},
    {108, 0x50, true, VK_DOWN},
    {109, 0x51, true, VK_NEXT},
    {110, 0x52, true, VK_INSERT},
    {111, 0x53, true, VK_DELETE},
    {113, 0x20, true, 0xAD}, // VK_VOLUME_MUTE
    {114, 0x2E, true, 0xAE}, // VK_VOLUME_DOWN
    {115, 0x30, true, 0xAF}, // VK_VOLUME_UP
    {119, 0x45, false, VK_PAUSE},
    {119, 0x46, true, VK_CANCEL}, // Ctrl+Pause; found by scan code only
    {125, 0x5B, true, VK_LWIN},
    {126, 0x5C, true, VK_RWIN},
    {127, 0x5D, true, VK_APPS},
    {128, 0x68, true, 0xA9},  // VK_BROWSER_STOP
    {140, 0x21, true, 0xB7},  // VK_LAUNCH_APP2 (calculator)
    {142, 0x5F, true, 0x5F},  // VK_SLEEP
    {155, 0x6C, true, 0xB4},  // VK_LAUNCH_MAIL
    {156, 0x66, true, 0xAB},  // VK_BROWSER_FAVORITES
    {158, 0x6A, true, 0xA6},  // VK_BROWSER_BACK
    {159, 0x69, true, 0xA7},  // VK_BROWSER_FORWARD
    {163, 0x19, true, 0xB0},  // VK_MEDIA_NEXT_TRACK
    {164, 0x22, true, 0xB3},  // VK_MEDIA_PLAY_PAUSE
    {165, 0x10, true, 0xB1},  // VK_MEDIA_PREV_TRACK
    {166, 0x24, true, 0xB2},  // VK_MEDIA_STOP
    {172, 0x32, true, 0xAC},  // VK_BROWSER_HOME
    {173, 0x67, true, 0xA8},  // VK_BROWSER_REFRESH
    {183, 0x64, false, 0x7C}, // F13
    {184, 0x65, false, 0x7D},
    {185, 0x66, false, 0x7E},
    {186, 0x67, false, 0x7F},
    {187, 0x68, false, 0x80},
    {188, 0x69, false, 0x81},
    {189, 0x6A, false, 0x82},
    {190, 0x6B, false, 0x83},
    {191, 0x6C, false, 0x84},
    {192, 0x6D, false, 0x85},
    {193, 0x6E, false, 0x86},
    {194, 0x76, false, VK_F24},
    {217, 0x65, true, 0xAA}, // VK_BROWSER_SEARCH
    {226, 0x6D, true, 0xB5}, // VK_LAUNCH_MEDIA_SELECT
};

// Letters and digits are handled apart. The first entry of a virtual key gives the keysym
// that types it; its name is VirtualKeyName's.
struct VirtualKey {
    UINT virtualKey;
    unsigned long keysym;
};

constexpr VirtualKey virtualKeys[] = {
    {VK_CANCEL, XK_Break},
    {VK_BACK, XK_BackSpace},
    {VK_TAB, XK_Tab},
    {VK_TAB, XK_ISO_Left_Tab},
    {VK_CLEAR, XK_Clear},
    {VK_CLEAR, XK_KP_Begin},
    {VK_RETURN, XK_Return},
    {VK_RETURN, XK_KP_Enter},
    {VK_SHIFT, XK_Shift_L},
    {VK_SHIFT, XK_Shift_R},
    {VK_CONTROL, XK_Control_L},
    {VK_CONTROL, XK_Control_R},
    {VK_MENU, XK_Alt_L},
    {VK_MENU, XK_Alt_R},
    {VK_MENU, XK_Meta_L},
    {VK_MENU, XK_Meta_R},
    {VK_MENU, XK_ISO_Level3_Shift},
    {VK_PAUSE, XK_Pause},
    {VK_CAPITAL, XK_Caps_Lock},
    {0x15, XK_Hiragana_Katakana},
    {0x1C, XK_Henkan},
    {0x1D, XK_Muhenkan},
    {VK_ESCAPE, XK_Escape},
    {VK_SPACE, XK_space},
    {VK_PRIOR, XK_Prior},
    {VK_PRIOR, XK_KP_Prior},
    {VK_NEXT, XK_Next},
    {VK_NEXT, XK_KP_Next},
    {VK_END, XK_End},
    {VK_END, XK_KP_End},
    {VK_HOME, XK_Home},
    {VK_HOME, XK_KP_Home},
    {VK_LEFT, XK_Left},
    {VK_LEFT, XK_KP_Left},
    {VK_UP, XK_Up},
    {VK_UP, XK_KP_Up},
    {VK_RIGHT, XK_Right},
    {VK_RIGHT, XK_KP_Right},
    {VK_DOWN, XK_Down},
    {VK_DOWN, XK_KP_Down},
    {0x29, XK_Select},
    {0x2B, XK_Execute},
    {VK_SNAPSHOT, XK_Print},
    {VK_SNAPSHOT, XK_Sys_Req},
    {VK_INSERT, XK_Insert},
    {VK_INSERT, XK_KP_Insert},
    {VK_DELETE, XK_Delete},
    {VK_DELETE, XK_KP_Delete},
    {0x2F, XK_Help},
    {VK_LWIN, XK_Super_L},
    {VK_RWIN, XK_Super_R},
    {VK_APPS, XK_Menu},
    {0x5F, XF86XK_Sleep},
    {VK_NUMPAD0, XK_KP_0},
    {VK_NUMPAD0 + 1, XK_KP_1},
    {VK_NUMPAD0 + 2, XK_KP_2},
    {VK_NUMPAD0 + 3, XK_KP_3},
    {VK_NUMPAD0 + 4, XK_KP_4},
    {VK_NUMPAD0 + 5, XK_KP_5},
    {VK_NUMPAD0 + 6, XK_KP_6},
    {VK_NUMPAD0 + 7, XK_KP_7},
    {VK_NUMPAD0 + 8, XK_KP_8},
    {VK_NUMPAD0 + 9, XK_KP_9},
    {VK_MULTIPLY, XK_KP_Multiply},
    {VK_ADD, XK_KP_Add},
    {0x6C, XK_KP_Separator},
    {VK_SUBTRACT, XK_KP_Subtract},
    {VK_DECIMAL, XK_KP_Decimal},
    {VK_DIVIDE, XK_KP_Divide},
    {VK_F1, XK_F1},
    {VK_F1 + 1, XK_F2},
    {VK_F1 + 2, XK_F3},
    {VK_F1 + 3, XK_F4},
    {VK_F1 + 4, XK_F5},
    {VK_F1 + 5, XK_F6},
    {VK_F1 + 6, XK_F7},
    {VK_F1 + 7, XK_F8},
    {VK_F1 + 8, XK_F9},
    {VK_F10, XK_F10},
    {VK_F1 + 10, XK_F11},
    {VK_F1 + 11, XK_F12},
    {VK_F1 + 12, XK_F13},
    {VK_F1 + 13, XK_F14},
    {VK_F1 + 14, XK_F15},
    {VK_F1 + 15, XK_F16},
    {VK_F1 + 16, XK_F17},
    {VK_F1 + 17, XK_F18},
    {VK_F1 + 18, XK_F19},
    {VK_F1 + 19, XK_F20},
    {VK_F1 + 20, XK_F21},
    {VK_F1 + 21, XK_F22},
    {VK_F1 + 22, XK_F23},
    {VK_F24, XK_F24},
    {VK_NUMLOCK, XK_Num_Lock},
    {VK_SCROLL, XK_Scroll_Lock},
    {VK_LSHIFT, XK_Shift_L},
    {VK_RSHIFT, XK_Shift_R},
    {VK_LCONTROL, XK_Control_L},
    {VK_RCONTROL, XK_Control_R},
    {VK_LMENU, XK_Alt_L},
    {VK_RMENU, XK_Alt_R},
    {0xA6, XF86XK_Back},
    {0xA7, XF86XK_Forward},
    {0xA8, XF86XK_Reload},
    {0xA9, XF86XK_Stop},
    {0xAA, XF86XK_Search},
    {0xAB, XF86XK_Favorites},
    {0xAC, XF86XK_HomePage},
    {0xAD, XF86XK_AudioMute},
    {0xAE, XF86XK_AudioLowerVolume},
    {0xAF, XF86XK_AudioRaiseVolume},
    {0xB0, XF86XK_AudioNext},
    {0xB1, XF86XK_AudioPrev},
    {0xB2, XF86XK_AudioStop},
    {0xB3, XF86XK_AudioPlay},
    {0xB4, XF86XK_Mail},
    {0xB5, XF86XK_AudioMedia},
    {0xB6, XF86XK_MyComputer},
    {0xB7, XF86XK_Calculator},
    {0xBA, XK_semicolon},
    {0xBB, XK_equal},
    {0xBC, XK_comma},
    {0xBD, XK_minus},
    {0xBE, XK_period},
    {0xBF, XK_slash},
    {0xC0, XK_grave},
    {0xDB, XK_bracketleft},
    {0xDC, XK_backslash},
    {0xDD, XK_bracketright},
    {0xDE, XK_apostrophe},
    {0xE2, XK_less},
};

} // namespace

const PhysicalKey* PhysicalKeyByInputCode(unsigned inputCode) {
    for (const PhysicalKey& key : physicalKeys)
        if (key.inputCode == inputCode)
            return &key;
    return nullptr;
}

const PhysicalKey* PhysicalKeyByScanCode(unsigned scanCode, bool extended) {
    for (const PhysicalKey& key : physicalKeys)
        if (key.scanCode == scanCode && key.extended == extended)
            return &key;
    return nullptr;
}

UINT VirtualKeyForKeysym(unsigned long keysym) {
    if (keysym >= XK_a && keysym <= XK_z)
        return static_cast<UINT>(keysym - XK_a + 'A');
    if ((keysym >= XK_A && keysym <= XK_Z) || (keysym >= XK_0 && keysym <= XK_9))
        return static_cast<UINT>(keysym);
    for (const VirtualKey& key : virtualKeys)
        if (key.keysym == keysym)
            return key.virtualKey;
    return 0;
}

unsigned long KeysymForVirtualKey(UINT virtualKey) {
    if (virtualKey >= 'A' && virtualKey <= 'Z')
        return XK_a + (virtualKey - 'A');
    if (virtualKey >= '0' && virtualKey <= '9')
        return virtualKey;
    for (const VirtualKey& key : virtualKeys)
        if (key.virtualKey == virtualKey)
            return key.keysym;
    return 0;
}
