#include "keys/virtual_key_names.h"

namespace {

struct VirtualKeyNaming {
    UINT virtualKey;
    const char* name;
};

// Letters and digits are handled apart. The keysyms these names stand for are in
// keys/key_map.cpp, and the key map's tests hold the two together.
constexpr VirtualKeyNaming names[] = {
    {VK_CANCEL, "Break"},
    {VK_BACK, "BackSpace"},
    {VK_TAB, "Tab"},
    {VK_CLEAR, "Clear"},
    {VK_RETURN, "Return"},
    {VK_SHIFT, "Shift"},
    {VK_CONTROL, "Control"},
    {VK_MENU, "Alt"},
    {VK_PAUSE, "Pause"},
    {VK_CAPITAL, "Caps_Lock"},
    {0x15, "Hiragana_Katakana"},
    {0x1C, "Henkan"},
    {0x1D, "Muhenkan"},
    {VK_ESCAPE, "Escape"},
    {VK_SPACE, "space"},
    {VK_PRIOR, "Page_Up"},
    {VK_NEXT, "Page_Down"},
    {VK_END, "End"},
    {VK_HOME, "Home"},
    {VK_LEFT, "Left"},
    {VK_UP, "Up"},
    {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},
    {0x29, "Select"},
    {0x2B, "Execute"},
    {VK_SNAPSHOT, "Print"},
    {VK_INSERT, "Insert"},
    {VK_DELETE, "Delete"},
    {0x2F, "Help"},
    {VK_LWIN, "Super_L"},
    {VK_RWIN, "Super_R"},
    {VK_APPS, "Menu"},
    {0x5F, "XF86Sleep"},
    {VK_NUMPAD0, "KP_0"},
    {VK_NUMPAD0 + 1, "KP_1"},
    {VK_NUMPAD0 + 2, "KP_2"},
    {VK_NUMPAD0 + 3, "KP_3"},
    {VK_NUMPAD0 + 4, "KP_4"},
    {VK_NUMPAD0 + 5, "KP_5"},
    {VK_NUMPAD0 + 6, "KP_6"},
    {VK_NUMPAD0 + 7, "KP_7"},
    {VK_NUMPAD0 + 8, "KP_8"},
    {VK_NUMPAD0 + 9, "KP_9"},
    {VK_MULTIPLY, "KP_Multiply"},
    {VK_ADD, "KP_Add"},
    {0x6C, "KP_Separator"},
    {VK_SUBTRACT, "KP_Subtract"},
    {VK_DECIMAL, "KP_Decimal"},
    {VK_DIVIDE, "KP_Divide"},
    {VK_F1, "F1"},
    {VK_F1 + 1, "F2"},
    {VK_F1 + 2, "F3"},
    {VK_F1 + 3, "F4"},
    {VK_F1 + 4, "F5"},
    {VK_F1 + 5, "F6"},
    {VK_F1 + 6, "F7"},
    {VK_F1 + 7, "F8"},
    {VK_F1 + 8, "F9"},
    {VK_F10, "F10"},
    {VK_F1 + 10, "F11"},
    {VK_F1 + 11, "F12"},
    {VK_F1 + 12, "F13"},
    {VK_F1 + 13, "F14"},
    {VK_F1 + 14, "F15"},
    {VK_F1 + 15, "F16"},
    {VK_F1 + 16, "F17"},
    {VK_F1 + 17, "F18"},
    {VK_F1 + 18, "F19"},
    {VK_F1 + 19, "F20"},
    {VK_F1 + 20, "F21"},
    {VK_F1 + 21, "F22"},
    {VK_F1 + 22, "F23"},
    {VK_F24, "F24"},
    {VK_NUMLOCK, "Num_Lock"},
    {VK_SCROLL, "Scroll_Lock"},
    {VK_LSHIFT, "Shift_L"},
    {VK_RSHIFT, "Shift_R"},
    {VK_LCONTROL, "Control_L"},
    {VK_RCONTROL, "Control_R"},
    {VK_LMENU, "Alt_L"},
    {VK_RMENU, "Alt_R"},
    {0xA6, "XF86Back"},
    {0xA7, "XF86Forward"},
    {0xA8, "XF86Reload"},
    {0xA9, "XF86Stop"},
    {0xAA, "XF86Search"},
    {0xAB, "XF86Favorites"},
    {0xAC, "XF86HomePage"},
    {0xAD, "XF86AudioMute"},
    {0xAE, "XF86AudioLowerVolume"},
    {0xAF, "XF86AudioRaiseVolume"},
    {0xB0, "XF86AudioNext"},
    {0xB1, "XF86AudioPrev"},
    {0xB2, "XF86AudioStop"},
    {0xB3, "XF86AudioPlay"},
    {0xB4, "XF86Mail"},
    {0xB5, "XF86AudioMedia"},
    {0xB6, "XF86MyComputer"},
    {0xB7, "XF86Calculator"},
    {0xBA, "semicolon"},
    {0xBB, "equal"},
    {0xBC, "comma"},
    {0xBD, "minus"},
    {0xBE, "period"},
    {0xBF, "slash"},
    {0xC0, "grave"},
    {0xDB, "bracketleft"},
    {0xDC, "backslash"},
    {0xDD, "bracketright"},
    {0xDE, "apostrophe"},
    {0xE2, "less"},
};

bool IsLetterOrDigit(UINT virtualKey) {
    return (virtualKey >= '0' && virtualKey <= '9') || (virtualKey >= 'A' && virtualKey <= 'Z');
}

} // namespace

std::string_view VirtualKeyName(UINT virtualKey) {
    static constexpr std::string_view lettersAndDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    if (IsLetterOrDigit(virtualKey)) {
        const std::size_t index = virtualKey <= '9' ? virtualKey - '0' : virtualKey - 'A' + 10;
        return lettersAndDigits.substr(index, 1);
    }
    for (const VirtualKeyNaming& key : names)
        if (key.virtualKey == virtualKey)
            return key.name;
    return {};
}
