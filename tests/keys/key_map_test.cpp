#include "keys/key_map.h"
#include "keys/virtual_key_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

// Last: its macros (None, Bool) clash with GoogleTest.
#include <X11/Xlib.h>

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

// The names and the keysyms are kept apart, the names being needed where X is not: each
// name is that of the keysym that types its key, but for the generic modifiers and the
// letters, which are named by their capitals and typed as small letters.
TEST(KeyMap, EachVirtualKeyIsNamedAfterItsKeysym) {
    const std::set<std::string_view> generic = {"Shift", "Control", "Alt"};
    int named = 0;
    for (UINT virtualKey = 1; virtualKey < 256; ++virtualKey) {
        const std::string_view name = VirtualKeyName(virtualKey);
        SCOPED_TRACE(virtualKey);
        EXPECT_EQ(name.empty(), KeysymForVirtualKey(virtualKey) == NoSymbol);
        const bool letter = virtualKey >= 'A' && virtualKey <= 'Z';
        if (name.empty() || generic.contains(name) || letter)
            continue;
        EXPECT_EQ(XStringToKeysym(std::string(name).c_str()), KeysymForVirtualKey(virtualKey))
            << name;
        ++named;
    }
    EXPECT_GT(named, 100);
}
