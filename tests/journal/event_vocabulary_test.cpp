// The fields of records as the README shows them, read through the vocabulary's accessors,
// from file records and hook events alike.
#include "journal/event_record.h"
#include "journal/event_vocabulary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A key record with the virtual key, scan code and extended flag expected from it.
struct KeyExample {
    std::string what;
    EventRecord record;
    UINT virtualKey;
    UINT scanCode;
    bool extended;
};

// In these examples, paramL 0x1E41 holds scan code 0x1E above virtual key 0x41 ('A'), and paramH
// 0x804D holds scan code 0x4D with bit 15 marking an extended key.
TEST(EventVocabulary, KeyRecordsNameTheirKey) {
    const std::vector<KeyExample> examples = {
        {"A", {WM_KEYDOWN, 0x1E41, 0x1E, 0, 0}, 'A', 0x1E, false},
        {"Right, extended", {WM_KEYUP, 0x4D27, 0x804D, 95, 0}, VK_RIGHT, 0x4D, true},
        {"Ctrl+Break", {WM_KEYDOWN, 0x4603, 0x8046, 0, 0}, VK_CANCEL, 0x46, true},
        // Recorders on Windows set more bits; only the documented ones count.
        {"A with other bits", {WM_KEYDOWN, 0xABCD1E41, 0x7FFF001E, 250, 0}, 'A', 0x1E, false},
    };
    // Each accessor is checked on the file record and again on the EVENTMSG that EventOf makes of
    // it, so both overloads must agree.
    for (const KeyExample& example : examples) {
        SCOPED_TRACE(example.what);
        EXPECT_EQ(VirtualKeyOf(example.record), example.virtualKey);
        EXPECT_EQ(ScanCodeOf(example.record), example.scanCode);
        EXPECT_EQ(IsExtendedKey(example.record), example.extended);

        const EVENTMSG event = EventOf(example.record);
        EXPECT_EQ(VirtualKeyOf(event), example.virtualKey);
        EXPECT_EQ(ScanCodeOf(event), example.scanCode);
        EXPECT_EQ(IsExtendedKey(event), example.extended);
    }
    // The builders invert the accessors: KeyParamL puts the scan code in the second byte, and
    // KeyParamH sets 0x8000 only when the key is extended.
    EXPECT_EQ(KeyParamL(0x4D, VK_RIGHT), 0x4D27u);
    EXPECT_EQ(KeyParamH(0x4D, true), 0x804Du);
    EXPECT_EQ(KeyParamH(0x1E, false), 0x1Eu);
}

TEST(EventVocabulary, KeyMessagesAndKeyDowns) {
    // Plain and system variants both count as key messages, and only the downs count as key downs.
    for (UINT message : {WM_KEYDOWN, WM_SYSKEYDOWN}) {
        EXPECT_TRUE(IsKeyMessage(message));
        EXPECT_TRUE(IsKeyDownMessage(message));
    }
    for (UINT message : {WM_KEYUP, WM_SYSKEYUP}) {
        EXPECT_TRUE(IsKeyMessage(message));
        EXPECT_FALSE(IsKeyDownMessage(message));
    }
    // Characters, mouse messages and an unknown message number are not key messages.
    for (UINT message : {WM_CHAR, WM_MOUSEMOVE, WM_LBUTTONDOWN, UINT{0x0999}}) {
        EXPECT_FALSE(IsKeyMessage(message));
        EXPECT_FALSE(IsKeyDownMessage(message));
    }
}

TEST(EventVocabulary, MouseRecordsKeepNegativePositions) {
    const EventRecord move{WM_MOUSEMOVE, 100, 200, 310, 0};
    EXPECT_EQ(PointerXOf(move), 100);
    EXPECT_EQ(PointerYOf(move), 200);
    // PointerParam stores a signed coordinate as its two's-complement UINT, which the X and Y
    // accessors read back as signed, from records and events alike.
    const EventRecord leftOfPrimary{WM_LBUTTONDOWN, PointerParam(-5), PointerParam(-7), 0, 0};
    EXPECT_EQ(leftOfPrimary.paramL, 0xFFFFFFFBu);
    EXPECT_EQ(PointerXOf(leftOfPrimary), -5);
    EXPECT_EQ(PointerYOf(EventOf(leftOfPrimary)), -7);
}

// A wheel record and the direction expected from its hwnd.
struct WheelExample {
    std::string what;
    EventRecord record;
    WheelDirection direction;
};

TEST(EventVocabulary, WheelDirectionFromTheTaggedHwnd) {
    // Without a usable tag the message decides: a vertical wheel reads as Down, a horizontal one
    // as Right. A horizontal tag on a vertical wheel, or a value past the directions, counts as no
    // tag.
    const std::vector<WheelExample> examples = {
        {"tagged up", {WM_MOUSEWHEEL, 100, 200, 420, 0xBE1F0001}, WheelDirection::Up},
        {"tagged down",
         {WM_MOUSEWHEEL, 100, 200, 420, TagWheel(WheelDirection::Down)},
         WheelDirection::Down},
        {"tagged left", {WM_MOUSEHWHEEL, 0, 0, 0, 0xBE1F0003}, WheelDirection::Left},
        {"untagged, from Windows", {WM_MOUSEWHEEL, 0, 0, 0, 0x000A1234}, WheelDirection::Down},
        {"untagged horizontal", {WM_MOUSEHWHEEL, 0, 0, 0, 0}, WheelDirection::Right},
        {"a horizontal tag on a vertical wheel",
         {WM_MOUSEWHEEL, 0, 0, 0, 0xBE1F0004},
         WheelDirection::Down},
        {"a value beyond the directions",
         {WM_MOUSEWHEEL, 0, 0, 0, 0xBE1F0009},
         WheelDirection::Down},
    };
    for (const WheelExample& example : examples) {
        SCOPED_TRACE(example.what);
        EXPECT_EQ(WheelDirectionOf(example.record), example.direction);
        EXPECT_EQ(WheelDirectionOf(EventOf(example.record)), example.direction);
    }
    EXPECT_EQ(WheelMessage(WheelDirection::Left), WM_MOUSEHWHEEL);
    EXPECT_EQ(WheelMessage(WheelDirection::Up), WM_MOUSEWHEEL);
}

TEST(EventVocabulary, SideButtonNumberFromTheTaggedHwnd) {
    // A tag from TagSideButton reads back as its number; an untagged hwnd, including a window
    // handle, reads as button 1.
    EXPECT_EQ(SideButtonOf(EventRecord{WM_XBUTTONDOWN, 0, 0, 0, TagSideButton(2)}), 2u);
    EXPECT_EQ(SideButtonOf(EventRecord{WM_XBUTTONUP, 0, 0, 0, 0xBE1F0005}), 5u);
    EXPECT_EQ(SideButtonOf(EventRecord{WM_XBUTTONDOWN, 0, 0, 0, 0}), 1u);
    EXPECT_EQ(SideButtonOf(EventRecord{WM_XBUTTONDOWN, 0, 0, 0, 0x000A1234}), 1u);
    EXPECT_EQ(TagSideButton(256), 0u); // cannot be kept: plays as the first
}

} // namespace
