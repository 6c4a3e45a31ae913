#include "keys/key_map.h"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

TEST(KeyMap, EachScanCodeNamesOnePhysicalKey) {
    std::set<unsigned> inputCodes;
    for (unsigned inputCode = 0; inputCode < 256; ++inputCode) {
        const PhysicalKey* const key = PhysicalKeyByInputCode(inputCode);
        if (!key)
            continue;
        SCOPED_TRACE(inputCode);
        inputCodes.insert(inputCode);
        const PhysicalKey* const back = PhysicalKeyByScanCode(key->scanCode, key->extended);
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->inputCode, inputCode);
        EXPECT_NE(key->virtualKey, 0u);
    }
    EXPECT_GT(inputCodes.size(), 100u);
    // Ctrl+Pause reports a scan code of its own, and it is the Pause key.
    ASSERT_NE(PhysicalKeyByScanCode(0x46, true), nullptr);
    EXPECT_EQ(PhysicalKeyByScanCode(0x46, true)->inputCode, 119u);
    EXPECT_EQ(PhysicalKeyByScanCode(0x46, false)->virtualKey, VK_SCROLL);
}

TEST(KeyMap, VirtualKeysHaveReadableNames) {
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
    for (const auto& [virtualKey, name] : names)
        EXPECT_EQ(VirtualKeyName(virtualKey), name) << virtualKey;
}
