// The playback hook on a real X server: a recording played by TheRecorder reaches the server
// as the same keys, buttons and positions, in order, never before it is due.
#include "journal_fixture.h"

#include "input_observer.h"
#include "journal/event_vocabulary.h"
#include "keys/key_map.h"

#include <X11/Xlib.h>

namespace {

Observed Key(int type, unsigned keycode) {
    return Observed{type, keycode, 0, 0, 0};
}
Observed Button(int type, unsigned button, int x, int y) {
    return Observed{type, button, x, y, 0};
}
Observed Motion(int x, int y) {
    return Observed{MotionNotify, 0, x, y, 0};
}

std::vector<Observed> Clicks(unsigned button, int x, int y) {
    return {Button(ButtonPress, button, x, y), Button(ButtonRelease, button, x, y)};
}

} // namespace

TEST_F(X11JournalTest, PlaybackInjectsEachRecordWhenItIsDue) {
    // Times are offsets from the start; playback rounds them down to hundreds.
    const std::vector<EventRecord> recording = {
        MouseRecord(WM_MOUSEMOVE, 50, 60, 40),
        MouseRecord(WM_LBUTTONDOWN, 50, 60, 100),
        MouseRecord(WM_LBUTTONUP, 50, 60, 150),
        // Bits other recorders fill differently are ignored: only the scan code and the
        // extended flag name the key.
        EventRecord{WM_KEYDOWN, 0xABCD1E41, 0x7FFF001E, 250, 0},
        KeyRecord(WM_KEYUP, 'A', 0x1E, false, 260),
        // No scan code: the virtual key names it.
        KeyRecord(WM_KEYDOWN, VK_RETURN, 0, false, 300),
        KeyRecord(WM_KEYUP, VK_RETURN, 0, false, 300),
        KeyRecord(WM_SYSKEYDOWN, VK_LEFT, 0x4B, true, 320),
        KeyRecord(WM_SYSKEYUP, VK_LEFT, 0x4B, true, 330),
        EventRecord{0x0999, 1, 2, 340, 0}, // unknown: skipped
        // Away from the pointer: it moves there first.
        MouseRecord(WM_MOUSEWHEEL, 70, 80, 400, TagWheel(WheelDirection::Up)),
        MouseRecord(WM_MOUSEWHEEL, 70, 80, 410), // untagged: down
        MouseRecord(WM_MOUSEHWHEEL, 70, 80, 420, TagWheel(WheelDirection::Left)),
        MouseRecord(WM_MOUSEHWHEEL, 70, 80, 430), // untagged: right
        MouseRecord(WM_XBUTTONDOWN, 70, 80, 500, TagSideButton(2)),
        MouseRecord(WM_XBUTTONUP, 70, 80, 510, TagSideButton(2)),
        MouseRecord(WM_XBUTTONDOWN, 70, 80, 520), // untagged: the first
        MouseRecord(WM_XBUTTONUP, 70, 80, 530),
        MouseRecord(WM_RBUTTONDOWN, 70, 80, 600),
        MouseRecord(WM_RBUTTONUP, 70, 80, 610),
        MouseRecord(WM_MBUTTONDOWN, 70, 80, 620),
        MouseRecord(WM_MBUTTONUP, 70, 80, 630),
    };
    std::vector<Observed> expected = {Motion(50, 60),
                                      Button(ButtonPress, 1, 50, 60),
                                      Button(ButtonRelease, 1, 50, 60),
                                      Key(KeyPress, 38),
                                      Key(KeyRelease, 38),
                                      Key(KeyPress, 36),
                                      Key(KeyRelease, 36),
                                      Key(KeyPress, 113),
                                      Key(KeyRelease, 113),
                                      Motion(70, 80)};
    for (unsigned button : {4u, 5u, 6u, 7u, 9u, 8u, 3u, 2u})
        for (const Observed& click : Clicks(button, 70, 80))
            expected.push_back(click);
    // When each observed event is due, in milliseconds after the start.
    const std::vector<DWORD> due = {0,   100, 100, 200, 200, 300, 300, 300, 300,
                                    400, 400, 400, 400, 400, 400, 400, 400, 400,
                                    500, 500, 500, 500, 600, 600, 600, 600};
    ASSERT_EQ(due.size(), expected.size());

    InputObserver observer;
    Load(recording);
    recorder().Play();
    const DWORD start = recorder().StartTime;
    ASSERT_TRUE(WaitUntil([&] {
        observer.Pump();
        return recorder().State == rsIdle && observer.events.size() >= expected.size();
    })) << ::testing::PrintToString(observer.events)
        << " state " << int(recorder().State);
    ASSERT_EQ(observer.events, expected);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        const auto late = static_cast<std::int32_t>(observer.events[i].time - (start + due[i]));
        EXPECT_GE(late, i == 0 ? -1 : 0) << "played before it was due";
        EXPECT_LT(late, 1000) << "played far too late";
    }
    EXPECT_EQ(changes, (std::vector<TRecorderState>{rsPlaying, rsIdle}));
}

TEST_F(X11JournalTest, ARepeatStartedByTheListenerPlaysAgain) {
    Load({KeyRecord(WM_KEYDOWN, 'A', 0x1E, false, 0), KeyRecord(WM_KEYUP, 'A', 0x1E, false, 100)});
    int plays = 1;
    TheRecorder->OnChange = [&](TRecorderState state) {
        changes.push_back(state);
        if (state == rsIdle && plays < 3) {
            ++plays;
            TheRecorder->Play();
        }
    };
    InputObserver observer;
    recorder().Play();
    ASSERT_TRUE(WaitUntil([&] {
        observer.Pump();
        return recorder().State == rsIdle && observer.events.size() >= 6;
    }));
    EXPECT_EQ(observer.events,
              (std::vector<Observed>{Key(KeyPress, 38), Key(KeyRelease, 38), Key(KeyPress, 38),
                                     Key(KeyRelease, 38), Key(KeyPress, 38), Key(KeyRelease, 38)}));
    EXPECT_EQ(plays, 3);
}

TEST_F(X11JournalTest, ARecordingPlaysBackAsTheInputThatMadeIt) {
    InputObserver observer;
    recorder().Record(false);
    input.Move(20, 30);
    input.Key(50, true); // Shift
    input.Tap(38);
    input.Key(50, false);
    input.Move(220, 130, 20);
    input.Click(1);
    input.Click(4);
    input.Click(9);
    input.Key(64, true); // Alt
    input.Tap(113);      // Left
    input.Key(64, false);
    input.Move(500, 600);
    input.Click(3);
    input.Sync();
    // A wheel notch is one record, its button press and release on the server.
    const std::size_t made = 19;
    ASSERT_TRUE(WaitForRecords(made - 1));
    recorder().Stop();
    ASSERT_TRUE(WaitUntil([&] {
        observer.Pump();
        return observer.events.size() >= made;
    }));
    const std::vector<Observed> original = observer.events;
    ASSERT_EQ(original.size(), made);
    observer.events.clear();

    input.Move(0, 0);
    input.Sync();
    recorder().SetSpeed(10);
    recorder().Play();
    ASSERT_TRUE(WaitUntil([&] {
        observer.Pump();
        return recorder().State == rsIdle && observer.events.size() >= made + 1;
    }));
    observer.events.erase(observer.events.begin()); // the test's own move to 0,0
    EXPECT_EQ(observer.events, original);
}
