// The record hook on a real X server: input injected from the test's own connection comes
// back as records in the Windows vocabulary, in order, with the server's time stamps.
#include "journal_fixture.h"
#include "key_steps.h"

#include "input_observer.h"
#include "journal/event_vocabulary.h"
#include "keys/key_map.h"

#include <X11/Xlib.h>

#include <tuple>
#include <utility>

namespace {

KeyFields K(UINT message, UINT virtualKey, UINT scanCode, bool extended = false) {
    const EventRecord record = KeyRecord(message, virtualKey, scanCode, extended);
    return {record.message, record.paramL, record.paramH};
}

std::vector<KeyFields> Pair(UINT down, UINT up, UINT virtualKey, UINT scanCode,
                            bool extended = false) {
    return {K(down, virtualKey, scanCode, extended), K(up, virtualKey, scanCode, extended)};
}

std::vector<KeyFields> Concat(std::initializer_list<std::vector<KeyFields>> parts) {
    std::vector<KeyFields> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

constexpr UINT Down = WM_KEYDOWN;
constexpr UINT Up = WM_KEYUP;
constexpr UINT SysDown = WM_SYSKEYDOWN;
constexpr UINT SysUp = WM_SYSKEYUP;

} // namespace

TEST_F(X11JournalTest, KeysBecomeWindowsKeyMessages) {
    const KeyFields a = K(Down, 'A', 0x1E);
    const KeyFields aUp = K(Up, 'A', 0x1E);
    struct Case {
        const char* name;
        Steps steps;
        std::vector<KeyFields> expected;
    };
    const Case cases[] = {
        {"letter", Taps({KcA}), {a, aUp}},
        {"digit", Taps({Kc1}), Pair(Down, Up, '1', 0x02)},
        {"shifted letter",
         Chord({KcShiftL}, KcA),
         {K(Down, VK_SHIFT, 0x2A), a, aUp, K(Up, VK_SHIFT, 0x2A)}},
        {"right shift", Taps({KcShiftR}), Pair(Down, Up, VK_SHIFT, 0x36)},
        {"Alt makes system keys",
         Chord({KcAltL}, KcF4),
         {K(SysDown, VK_MENU, 0x38), K(SysDown, VK_F1 + 3, 0x3E), K(SysUp, VK_F1 + 3, 0x3E),
          K(SysUp, VK_MENU, 0x38)}},
        {"Ctrl with Alt does not",
         Chord({KcControlL, KcAltL}, KcA),
         {K(Down, VK_CONTROL, 0x1D), K(Down, VK_MENU, 0x38), a, aUp, K(Up, VK_MENU, 0x38),
          K(Up, VK_CONTROL, 0x1D)}},
        {"F10 is a system key", Taps({KcF10}), Pair(SysDown, SysUp, VK_F10, 0x44)},
        {"right Ctrl is extended", Taps({KcControlR}), Pair(Down, Up, VK_CONTROL, 0x1D, true)},
        {"right Alt is extended", Taps({KcAltR}), Pair(SysDown, SysUp, VK_MENU, 0x38, true)},
        {"AltGr is the right Alt key, held with Ctrl",
         Chord({KcLevel3Shift}, KcA),
         {K(Down, VK_MENU, 0x38, true), a, aUp, K(Up, VK_MENU, 0x38, true)}},
        {"editing keys are extended", Taps({KcLeft, KcUp, KcDelete, KcHome, KcPageUp}),
         Concat({Pair(Down, Up, VK_LEFT, 0x4B, true), Pair(Down, Up, VK_UP, 0x48, true),
                 Pair(Down, Up, VK_DELETE, 0x53, true), Pair(Down, Up, VK_HOME, 0x47, true),
                 Pair(Down, Up, VK_PRIOR, 0x49, true)})},
        {"keypad without Num Lock", Taps({KcKeypad7, KcKeypadEnter, KcKeypadDivide}),
         Concat({Pair(Down, Up, VK_HOME, 0x47), Pair(Down, Up, VK_RETURN, 0x1C, true),
                 Pair(Down, Up, VK_DIVIDE, 0x35, true)})},
        {"function keys", Taps({KcF1, KcF12}),
         Concat({Pair(Down, Up, VK_F1, 0x3B), Pair(Down, Up, VK_F1 + 11, 0x58)})},
        {"Escape, Return, space, Tab, Pause", Taps({KcEscape, KcReturn, KcSpace, KcTab, KcPause}),
         Concat({Pair(Down, Up, VK_ESCAPE, 0x01), Pair(Down, Up, VK_RETURN, 0x1C),
                 Pair(Down, Up, VK_SPACE, 0x39), Pair(Down, Up, VK_TAB, 0x0F),
                 Pair(Down, Up, VK_PAUSE, 0x45)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RecordKeys(c.steps, c.expected.size()), c.expected);
    }
}

TEST_F(X11JournalTest, CtrlBreakFromTheKeyboardEndsTheRecording) {
    InputObserver observer;
    recorder().Record(false);
    input.Key(KcControlL, true);
    input.Key(KcPause, true);
    input.Key(KcPause, false);
    input.Key(KcControlL, false);
    input.Tap(KcA);
    input.Sync();
    ASSERT_TRUE(WaitUntil([&] { return recorder().State == rsIdle; }));
    const std::vector<EventRecord> records = Records();
    // The input after Break reaches the backend in the same batch or later, never the hook.
    ASSERT_TRUE(WaitUntil([&] {
        observer.Pump();
        return observer.events.size() >= 6;
    }));
    int turns = 0;
    WaitUntil([&] { return ++turns > 20; });
    EXPECT_EQ(Records().size(), records.size());
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].paramL, (0x1Du << 8) | VK_CONTROL);
    EXPECT_EQ(records[1].message, WM_KEYDOWN);
    EXPECT_EQ(records[1].paramL, (0x46u << 8) | VK_CANCEL);
    EXPECT_EQ(records[1].paramH, 0x46u | ExtendedKeyFlag);
    EXPECT_EQ(changes, (std::vector<TRecorderState>{rsRecording, rsIdle}));
}

TEST_F(X11JournalTest, ARecordingHoldsNothingFromBeforeItsHook) {
    recorder().Record(false);
    input.Tap(KcA);
    input.Sync();
    // Stopped and started again before the backend has read that input.
    recorder().Stop();
    recorder().Record(false);
    input.Tap(Kc1);
    input.Sync();
    ASSERT_TRUE(WaitForRecords(2));
    const std::vector<EventRecord> records = Records();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(VirtualKeyOf(records[0]), UINT{'1'});
    EXPECT_EQ(VirtualKeyOf(records[1]), UINT{'1'});
}

TEST_F(X11JournalTest, MouseInputBecomesMouseMessagesAtScreenPositions) {
    recorder().Record(false);
    input.Move(100, 200);
    input.Click(1);
    input.Move(300, 400);
    input.Click(3);
    input.Click(2);
    for (unsigned wheel : {4u, 5u, 6u, 7u})
        input.Click(wheel);
    input.Click(8);
    input.Click(9);
    input.Sync();
    const std::vector<EventRecord> expected = {
        MouseRecord(WM_MOUSEMOVE, 100, 200),
        MouseRecord(WM_LBUTTONDOWN, 100, 200),
        MouseRecord(WM_LBUTTONUP, 100, 200),
        MouseRecord(WM_MOUSEMOVE, 300, 400),
        MouseRecord(WM_RBUTTONDOWN, 300, 400),
        MouseRecord(WM_RBUTTONUP, 300, 400),
        MouseRecord(WM_MBUTTONDOWN, 300, 400),
        MouseRecord(WM_MBUTTONUP, 300, 400),
        MouseRecord(WM_MOUSEWHEEL, 300, 400, 0, TagWheel(WheelDirection::Up)),
        MouseRecord(WM_MOUSEWHEEL, 300, 400, 0, TagWheel(WheelDirection::Down)),
        MouseRecord(WM_MOUSEHWHEEL, 300, 400, 0, TagWheel(WheelDirection::Left)),
        MouseRecord(WM_MOUSEHWHEEL, 300, 400, 0, TagWheel(WheelDirection::Right)),
        MouseRecord(WM_XBUTTONDOWN, 300, 400, 0, TagSideButton(1)),
        MouseRecord(WM_XBUTTONUP, 300, 400, 0, TagSideButton(1)),
        MouseRecord(WM_XBUTTONDOWN, 300, 400, 0, TagSideButton(2)),
        MouseRecord(WM_XBUTTONUP, 300, 400, 0, TagSideButton(2)),
    };
    ASSERT_TRUE(WaitForRecords(expected.size()));
    const std::vector<EventRecord> records = Records();
    ASSERT_EQ(records.size(), expected.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].message, expected[i].message);
        EXPECT_EQ(records[i].paramL, expected[i].paramL);
        EXPECT_EQ(records[i].paramH, expected[i].paramH);
        EXPECT_EQ(records[i].hwnd, expected[i].hwnd);
    }
}

TEST_F(X11JournalTest, RecordTimesAreTheServersTimeStamps) {
    InputObserver observer;
    recorder().Record(false);
    // The server itself spaces these out.
    input.Key(KcA, true);
    input.Key(KcA, false, 30);
    input.Move(10, 20, 70);
    input.Button(1, true, 5);
    input.Button(1, false);
    input.Sync();
    ASSERT_TRUE(WaitForRecords(5));
    ASSERT_TRUE(WaitUntil([&] {
        observer.Pump();
        return observer.events.size() >= 5;
    }));
    const std::vector<EventRecord> records = Records();
    ASSERT_EQ(records.size(), 5u);
    EXPECT_GE(observer.events[2].time - observer.events[0].time, 100u);
    // Xvfb stamps with the clock of GetTickCount, so the record's time is the stamp's
    // distance from the start of the recording.
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].time + recorder().StartTime,
                  static_cast<DWORD>(observer.events[i].time));
    }
}
