// Stopping a recording or a playback on a real X server in every way leaves nothing behind:
// Ctrl+Esc cancels as the system's chord does, the playback's own input never does, nothing
// stays held down, and the keyboard map is as it was.
// Qt before the fixture's Xlib headers, whose macros (None, Bool, Status) would break Qt's.
#include <QCoreApplication>
#include <QTimer>

#include "journal_fixture.h"

#include "input_observer.h"
#include "keys/key_map.h"
#include "system/termination_signals.h"

#include <X11/keysym.h>

#include <algorithm>
#include <csignal>
#include <functional>

namespace {

// Presses that stay down, then a move a minute later: the playback waits with them held.
std::vector<EventRecord> HoldingRecording() {
    return {KeyRecord(WM_KEYDOWN, VK_SHIFT, 0x2A), MouseRecord(WM_LBUTTONDOWN, 30, 40),
            KeyRecord(WM_KEYDOWN, 'A', 0x1E), MouseRecord(WM_MOUSEMOVE, 31, 41, 60000)};
}

std::vector<EventRecord> Moves(int count, DWORD every) {
    std::vector<EventRecord> moves;
    for (int i = 0; i < count; ++i)
        moves.push_back(MouseRecord(WM_MOUSEMOVE, 10 + i, 10, static_cast<DWORD>(i) * every));
    return moves;
}

std::size_t Count(const std::vector<Observed>& events, int type) {
    return static_cast<std::size_t>(std::count_if(
        events.begin(), events.end(), [type](const Observed& e) { return e.type == type; }));
}

} // namespace

TEST_F(X11JournalTest, CtrlEscCancelsARecording) {
    recorder().Record(false);
    input.TapWithControl(KcEscape);
    ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }));
    EXPECT_EQ(messages, std::vector<UINT>{WM_CANCELJOURNAL});
    EXPECT_EQ(hookGoneOnCancel, std::vector<bool>{true});
    EXPECT_EQ(recorder().State, rsIdle);
    EXPECT_FALSE(journal->emulation.DeviceLostWhileRecording());
    // The chord's Escape is no record.
    const std::vector<EventRecord> records = Records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].paramL, (0x1Du << 8) | VK_CONTROL);
}

TEST_F(X11JournalTest, CtrlEscOrCtrlBreakCancelsAPlayback) {
    struct Case {
        const char* name;
        unsigned keycode;
        std::vector<UINT> messages;
    };
    // Ctrl+Break says first that the user wants the playback over, repetitions and all.
    const Case cases[] = {
        {"Ctrl+Esc", KcEscape, {WM_CANCELJOURNAL}},
        {"Ctrl+Break", KcPause, {WM_PLAYBACKBREAK, WM_CANCELJOURNAL}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        hookGoneOnCancel.clear();
        changes.clear();
        InputObserver observer;
        Load(Moves(50, 100));
        recorder().Play();
        ASSERT_TRUE(WaitUntil([&] {
            observer.Pump();
            return Count(observer.events, MotionNotify) >= 3;
        }));
        input.TapWithControl(c.keycode);
        ASSERT_TRUE(WaitUntil([&] { return !hookGoneOnCancel.empty(); }));
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(hookGoneOnCancel, std::vector<bool>{true});
        EXPECT_EQ(changes, (std::vector<TRecorderState>{rsPlaying, rsIdle}));
        EXPECT_LT(Count(observer.events, MotionNotify), 10u);
    }
}

TEST_F(X11JournalTest, APlaybackOfCtrlEscAndCtrlBreakDoesNotCancelItself) {
    const std::vector<EventRecord> recording = {
        KeyRecord(WM_KEYDOWN, VK_CONTROL, 0x1D),
        KeyRecord(WM_KEYDOWN, VK_ESCAPE, 0x01),
        KeyRecord(WM_KEYUP, VK_ESCAPE, 0x01),
        KeyRecord(WM_KEYUP, VK_CONTROL, 0x1D),
        KeyRecord(WM_KEYDOWN, VK_CONTROL, 0x1D, false, 100),
        KeyRecord(WM_KEYDOWN, VK_CANCEL, 0x46, true, 100),
        KeyRecord(WM_KEYUP, VK_CANCEL, 0x46, true, 100),
        KeyRecord(WM_KEYUP, VK_CONTROL, 0x1D, false, 100),
        // Ctrl+Esc again, the Escape a notch later than the Ctrl.
        KeyRecord(WM_KEYDOWN, VK_CONTROL, 0x1D, false, 200),
        KeyRecord(WM_KEYDOWN, VK_ESCAPE, 0x01, false, 300),
        KeyRecord(WM_KEYUP, VK_ESCAPE, 0x01, false, 300),
        KeyRecord(WM_KEYUP, VK_CONTROL, 0x1D, false, 300),
        KeyRecord(WM_KEYDOWN, 'A', 0x1E, false, 400),
        KeyRecord(WM_KEYUP, 'A', 0x1E, false, 400),
    };
    InputObserver observer;
    Load(recording);
    recorder().Play();
    ASSERT_TRUE(WaitUntil([&] {
        observer.Pump();
        return recorder().State == rsIdle && observer.events.size() >= recording.size();
    }));
    EXPECT_EQ(observer.events.size(), recording.size());
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(changes, (std::vector<TRecorderState>{rsPlaying, rsIdle}));
}

TEST_F(X11JournalTest, NoWayOfEndingAPlaybackLeavesAnythingHeld) {
    struct Case {
        const char* name;
        std::vector<EventRecord> recording;
        std::function<void(X11JournalTest&)> end;
    };
    const Case cases[] = {
        {"Stop", HoldingRecording(), [](X11JournalTest& t) { t.recorder().Stop(); }},
        {"Ctrl+Esc", HoldingRecording(),
         [](X11JournalTest& t) {
             t.input.TapWithControl(KcEscape);
             ASSERT_TRUE(WaitUntil([&] { return !t.messages.empty(); }));
         }},
        {"the end of the recording",
         {KeyRecord(WM_KEYDOWN, VK_SHIFT, 0x2A), MouseRecord(WM_LBUTTONDOWN, 30, 40),
          KeyRecord(WM_KEYDOWN, 'A', 0x1E)},
         [](X11JournalTest& t) {
             ASSERT_TRUE(WaitUntil([&] { return t.recorder().State == rsIdle; }));
         }},
        {"SIGTERM", HoldingRecording(),
         [](X11JournalTest& t) {
             const TerminationSignals quitOnSignals(t.journal->loop,
                                                    [&t] { t.journal->emulation.ReleaseHeld(); });
             QTimer::singleShot(0, [] { std::raise(SIGTERM); });
             EXPECT_EQ(QCoreApplication::exec(), 128 + SIGTERM);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputObserver observer;
        Load(c.recording);
        recorder().Play();
        ASSERT_TRUE(WaitUntil([&] {
            observer.Pump();
            return observer.events.size() >= 3;
        }));
        if (recorder().State == rsPlaying) {
            EXPECT_FALSE(input.KeysDown().empty());
        }
        c.end(*this);
        EXPECT_EQ(input.KeysDown(), std::vector<unsigned>{});
        EXPECT_EQ(input.ButtonMask(), 0u);
        recorder().Stop();
        messages.clear();
    }
}

TEST_F(X11JournalTest, AKeyTheMapLacksIsTypedThroughASpareKeycodeAndTheMapComesBack) {
    const std::vector<KeySym> before = input.KeyboardMap();
    ASSERT_EQ(input.KeycodeOf(XK_F24), 0) << "Xvfb's keyboard has F24 after all";
    InputObserver observer;
    // No scan code: only the virtual key names it, and no key of the map types F24.
    Load({KeyRecord(WM_KEYDOWN, VK_F24, 0), MouseRecord(WM_MOUSEMOVE, 5, 5, 60000)});
    recorder().Play();
    ASSERT_TRUE(WaitUntil([&] {
        observer.Pump();
        return !observer.events.empty();
    }));
    ASSERT_EQ(observer.events[0].type, KeyPress);
    const unsigned keycode = observer.events[0].detail;
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(input.Get(), &minKeycode, &maxKeycode);
    const std::size_t perKeycode =
        before.size() / static_cast<std::size_t>(maxKeycode - minKeycode + 1);
    const std::vector<KeySym> during = input.KeyboardMap();
    const std::size_t at = (keycode - static_cast<unsigned>(minKeycode)) * perKeycode;
    EXPECT_EQ(before[at], static_cast<KeySym>(NoSymbol)) << "not a spare keycode";
    EXPECT_EQ(during[at], static_cast<KeySym>(XK_F24));
    recorder().Stop();
    EXPECT_EQ(input.KeysDown(), std::vector<unsigned>{});
    EXPECT_EQ(input.KeyboardMap(), before);
}
