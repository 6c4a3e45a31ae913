/*
 * Checks VirtualKeyName on a sample of virtual keys, from letters and digits to left and right
 * modifiers, keypad keys and punctuation, and checks that unnamed codes give an empty name.
 */
#include "keys/virtual_key_names.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

TEST(VirtualKeyNames, VirtualKeysHaveReadableNames) {
    const std::pair<UINT, std::string_view> names[] = {
        {'A', "A"},
        {'Z', "Z"},
        {'0', "0"},
        {'7', "7"},
        {VK_RETURN, "Return"},
        {VK_LEFT, "Left"},
        {VK_F10, "F10"},
        {VK_F24, "F24"},
        {VK_CONTROL, "Control"},
        {VK_LCONTROL, "Control_L"},
        {VK_RMENU, "Alt_R"},
        {VK_CANCEL, "Break"},
        {VK_NUMPAD0 + 7, "KP_7"},
        {0xBA, "semicolon"},
        {VK_PRIOR, "Page_Up"},
        {0xFF, ""},
        {0x07, ""},
    };
    // Streaming the code makes a failure name the key.
    for (const auto& [virtualKey, name] : names)
        EXPECT_EQ(VirtualKeyName(virtualKey), name) << virtualKey;
}
