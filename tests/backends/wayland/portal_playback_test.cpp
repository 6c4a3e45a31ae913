// Playback on a Wayland desktop through the desktop portal, against the tests' own portal on
// a session bus of the test's own: the session and the consent, what each record becomes,
// where the pointer lands on one and on two monitors, what is let go of, and what the user
// is told when the consent is withheld. The journal runs as in belvo-rec, on the poll loop.
#include "backends/wayland/wayland_input_device.h"
#include "engine/recorder.h"
#include "fake_portal.h"
#include "journal/event_vocabulary.h"
#include "journal/journal_emulation.h"
#include "raised_text.h"
#include "system/poll_event_loop.h"
#include "test_recorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// The session's start as the device makes it, with the wake-up of the virtual devices.
const Calls SessionStart = {"CreateSession",
                            "SelectDevices 3",
                            "SelectSources 1 true 1",
                            "Start \"\"",
                            "NotifyKeyboardKeycode 42 1",
                            "NotifyKeyboardKeycode 42 0",
                            "NotifyPointerMotion 1 0",
                            "NotifyPointerMotion -1 0"};

// Builds a key record from its virtual key and scan code through KeyParamL and KeyParamH; time is
// in milliseconds, as the timing test's offsets use it.
EventRecord Key(UINT message, UINT virtualKey, UINT scanCode, bool extended = false,
                DWORD time = 0) {
    return EventRecord{message, KeyParamL(scanCode, virtualKey), KeyParamH(scanCode, extended),
                       time, 0};
}

// Pointer records keep x and y in paramL and paramH, and hwnd carries the wheel direction or side
// button tag.
EventRecord Mouse(UINT message, int x, int y, DWORD time = 0, DWORD hwnd = 0) {
    return EventRecord{message, PointerParam(x), PointerParam(y), time, hwnd};
}

class PortalPlaybackTest : public ::testing::Test {
public:
    void SetUp() override { RenewRecorder(); }
    void TearDown() override {
        QuietRecorder();
        journal.reset();
    }

    void StartPortal(const FakePortal::Options& options, const std::string& parentWindow = {}) {
        // One portal at a time owns the portal's name.
        journal.reset();
        portal.reset();
        portal = std::make_unique<FakePortal>(options);
        journal = std::make_unique<JournalEmulation>(
            loop,
            std::make_unique<WaylandInputDevice>(loop, [parentWindow] { return parentWindow; }));
        SetJournalBackend(journal.get());
    }

    void Load(const std::vector<EventRecord>& records) {
        // Clears the stream first so that each case plays only its own records.
        TheRecorder->Stream.Clear();
        for (const EventRecord& record : records)
            TheRecorder->Stream.AppendRecord(record);
    }

    // Plays what is loaded to its end; the calls it made after the session's start.
    Calls Play() {
        // Play waits for the recorder to reach rsIdle, which quits the loop with 0; the 30-second
        // timer quits with 1, so a playback that never ends fails instead of hanging.
        TheRecorder->OnChange = [this](TRecorderState state) {
            if (state == rsIdle)
                loop.Quit(0);
        };
        TheRecorder->Play();
        const std::unique_ptr<EventLoop::Timer> giveUp = loop.MakeTimer([this] { loop.Quit(1); });
        EXPECT_TRUE(giveUp->Start(30000));
        EXPECT_EQ(loop.Run(), 0) << "the playback did not end";
        return CallsAfterStart();
    }

    Calls CallsAfterStart() const {
        Calls calls = portal->Calls();
        EXPECT_GE(calls.size(), SessionStart.size());
        // Checks that the calls open with the session start and its wake-up calls, then drops
        // those, so the tests compare only what the records became.
        EXPECT_EQ(Calls(calls.begin(), calls.begin() + static_cast<long>(SessionStart.size())),
                  SessionStart);
        calls.erase(calls.begin(), calls.begin() + static_cast<long>(SessionStart.size()));
        return calls;
    }

    PollEventLoop loop;
    std::unique_ptr<FakePortal> portal;
    std::unique_ptr<JournalEmulation> journal;
};

TEST_F(PortalPlaybackTest, EachRecordBecomesTheDesktopsOwnInputInOrder) {
    StartPortal({});
    Load({Key(WM_KEYDOWN, 'A', 0x1E), Key(WM_KEYUP, 'A', 0x1E, false, 10),
          // Right arrow: extended, beyond the keys of the basic scan code set.
          Key(WM_KEYDOWN, VK_RIGHT, 0x4D, true, 20), Key(WM_KEYUP, VK_RIGHT, 0x4D, true, 30),
          // No scan code: typed by its symbol.
          Key(WM_KEYDOWN, 'B', 0, false, 40), Key(WM_KEYUP, 'B', 0, false, 50),
          Mouse(WM_MOUSEMOVE, 100, 200, 60), Mouse(WM_LBUTTONDOWN, 100, 200, 70),
          Mouse(WM_LBUTTONUP, 100, 200, 80), Mouse(WM_RBUTTONDOWN, 101, 200, 90),
          Mouse(WM_RBUTTONUP, 101, 200, 100),
          Mouse(WM_MOUSEWHEEL, 101, 200, 110, TagWheel(WheelDirection::Up)),
          Mouse(WM_MOUSEWHEEL, 101, 200, 120, TagWheel(WheelDirection::Down)),
          Mouse(WM_MOUSEHWHEEL, 101, 200, 130, TagWheel(WheelDirection::Left)),
          Mouse(WM_XBUTTONDOWN, 101, 200, 140, TagSideButton(2)),
          Mouse(WM_XBUTTONUP, 101, 200, 150, TagSideButton(2))});
    // Each pointer record is played as an absolute move to its position followed by its button or
    // axis call, while key records are sent alone. Wheel up and down give steps of -1 and 1 on
    // axis 0, and left gives -1 on axis 1.
    EXPECT_EQ(Play(), (Calls{"NotifyKeyboardKeycode 30 1",
                             "NotifyKeyboardKeycode 30 0",
                             "NotifyKeyboardKeycode 106 1",
                             "NotifyKeyboardKeycode 106 0",
                             "NotifyKeyboardKeysym 98 1",
                             "NotifyKeyboardKeysym 98 0",
                             "NotifyPointerMotionAbsolute 40 100 200",
                             "NotifyPointerMotionAbsolute 40 100 200",
                             "NotifyPointerButton 272 1",
                             "NotifyPointerMotionAbsolute 40 100 200",
                             "NotifyPointerButton 272 0",
                             "NotifyPointerMotionAbsolute 40 101 200",
                             "NotifyPointerButton 273 1",
                             "NotifyPointerMotionAbsolute 40 101 200",
                             "NotifyPointerButton 273 0",
                             "NotifyPointerMotionAbsolute 40 101 200",
                             "NotifyPointerAxisDiscrete 0 -1",
                             "NotifyPointerMotionAbsolute 40 101 200",
                             "NotifyPointerAxisDiscrete 0 1",
                             "NotifyPointerMotionAbsolute 40 101 200",
                             "NotifyPointerAxisDiscrete 1 -1",
                             "NotifyPointerMotionAbsolute 40 101 200",
                             "NotifyPointerButton 276 1",
                             "NotifyPointerMotionAbsolute 40 101 200",
                             "NotifyPointerButton 276 0"}));
}

// KDE's portal plays a discrete step as a smooth scroll of that many units, of which clients
// take 10 for one notch; GNOME's plays a step as a notch.
TEST_F(PortalPlaybackTest, AWheelNotchIsOneNotchOnEachDesktop) {
    const std::pair<const char*, Calls> cases[] = {
        {"GNOME", {"NotifyPointerAxisDiscrete 0 -1", "NotifyPointerAxisDiscrete 0 1"}},
        {"KDE", {"NotifyPointerAxisDiscrete 0 -10", "NotifyPointerAxisDiscrete 0 10"}},
    };
    for (const auto& [desktop, steps] : cases) {
        SCOPED_TRACE(desktop);
        // The desktop name is set before StartPortal and stays in place for the playback; a KDE
        // step is ten times a GNOME one, -10 for up.
        setenv("XDG_CURRENT_DESKTOP", desktop, 1);
        StartPortal({});
        Load({Mouse(WM_MOUSEWHEEL, 10, 20, 0, TagWheel(WheelDirection::Up)),
              Mouse(WM_MOUSEWHEEL, 10, 20, 10, TagWheel(WheelDirection::Down))});
        EXPECT_EQ(Play(), (Calls{"NotifyPointerMotionAbsolute 40 10 20", steps[0],
                                 "NotifyPointerMotionAbsolute 40 10 20", steps[1]}));
    }
    // Unset after the loop, so later tests do not inherit this test's desktop name.
    unsetenv("XDG_CURRENT_DESKTOP");
}

// The portal stamps a call when it takes it in, on the journal's own tick clock.
TEST_F(PortalPlaybackTest, EventsReachTheDesktopNoSoonerThanTheirRecordedTimes) {
    StartPortal({});
    // Whole tenths of a second: the recorder schedules at that grain.
    const std::vector<long long> offsets = {0, 200, 500};
    Load({Key(WM_KEYDOWN, 'A', 0x1E), Key(WM_KEYUP, 'A', 0x1E, false, 200),
          Key(WM_KEYDOWN, 'A', 0x1E, false, 500)});
    Play();
    std::vector<long long> times;
    // rfind at position 0 tests whether a call starts with the prefix; the key's presses and
    // releases are both counted.
    for (const FakePortal::LoggedCall& call : portal->TimedCalls())
        if (call.call.rfind("NotifyKeyboardKeycode 30", 0) == 0)
            times.push_back(call.milliseconds);
    ASSERT_EQ(times.size(), 4u); // with the release of the key held at the end
    // Each of the first three calls must come at least its offset after the recorder's start time:
    // 0, 200 and 500 ms.
    for (std::size_t i = 0; i < offsets.size(); ++i)
        EXPECT_GE(static_cast<DWORD>(times[i]) - TheRecorder->StartTime, offsets[i]) << i;
}

TEST_F(PortalPlaybackTest, PositionsLandOnTheMonitorThatHoldsThem) {
    struct Case {
        std::string name;
        FakePortal::Options options;
        std::vector<std::string> moves;
    };
    const std::string twoMonitors = "1280x720@0,0;1024x768@1280,0";
    const Case cases[] = {
        {"one monitor; outside it, kept at its edge",
         {"granted", "gnome", "1280x720@0,0", -1},
         {"NotifyPointerMotionAbsolute 40 10 20", "NotifyPointerMotionAbsolute 40 1279 719"}},
        {"two monitors with their positions",
         {"granted", "gnome", twoMonitors, -1},
         {"NotifyPointerMotionAbsolute 40 10 20", "NotifyPointerMotionAbsolute 41 20 30"}},
        {"two monitors side by side in their order",
         {"granted", "kde", twoMonitors, -1},
         {"NotifyPointerMotionAbsolute 40 10 20", "NotifyPointerMotionAbsolute 41 20 30"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartPortal(c.options);
        // A monitor list without ';' holds one monitor. With one monitor, 5000,900 is kept at the
        // edge of 1280 by 720 as 1279,719. With two monitors, 1300,30 lies on the second one,
        // which starts at x 1280, and lands there as 20,30.
        const bool one = c.options.monitors.find(';') == std::string::npos;
        Load({Mouse(WM_MOUSEMOVE, 10, 20),
              one ? Mouse(WM_MOUSEMOVE, 5000, 900, 10) : Mouse(WM_MOUSEMOVE, 1300, 30, 10)});
        EXPECT_EQ(Play(), c.moves);
    }
}

TEST_F(PortalPlaybackTest, WhatThePlaybackHoldsGoesUpWhenItIsStopped) {
    StartPortal({});
    // Shift, the left button and a key without a scan code are held, and Shift's release is not
    // due until 60 s, so stopping after 300 ms finds all three down.
    Load({Key(WM_KEYDOWN, VK_SHIFT, 0x2A), Mouse(WM_LBUTTONDOWN, 5, 5), Key(WM_KEYDOWN, 'B', 0),
          Key(WM_KEYUP, VK_SHIFT, 0x2A, false, 60000)});
    TheRecorder->Play();
    const std::unique_ptr<EventLoop::Timer> stop = loop.MakeTimer([this] {
        TheRecorder->Stop();
        loop.Quit(0);
    });
    ASSERT_TRUE(stop->Start(300));
    loop.Run();
    const Calls calls = CallsAfterStart();
    // The last three calls are the releases: the scan-coded key, then the symbol key, then the
    // button.
    const Calls released(calls.end() - 3, calls.end());
    EXPECT_EQ(released, (Calls{"NotifyKeyboardKeycode 42 0", "NotifyKeyboardKeysym 98 0",
                               "NotifyPointerButton 272 0"}));
}

TEST_F(PortalPlaybackTest, TheConsentIsAskedOverTheProgramsWindow) {
    StartPortal({}, "x11:4a00007");
    Load({Key(WM_KEYDOWN, 'A', 0x1E)});
    TheRecorder->Play();
    // Stopping right after Play is enough, since the start call carrying the parent window is
    // already the fourth call.
    TheRecorder->Stop();
    ASSERT_GE(portal->Calls().size(), 4u);
    EXPECT_EQ(portal->Calls()[3], "Start \"x11:4a00007\"");
}

TEST_F(PortalPlaybackTest, KeysTheLayoutCannotTypeArePlayedAndToldOf) {
    struct Case {
        const char* layout;
        Calls played;
        std::string leftOut;
    };
    // Keys without a scan code, played by their symbol: "a", the keypad's separator, F13.
    const Calls played = {"NotifyKeyboardKeysym 97 1",    "NotifyKeyboardKeysym 97 0",
                          "NotifyKeyboardKeysym 65452 1", "NotifyKeyboardKeysym 65452 0",
                          "NotifyKeyboardKeysym 65482 1", "NotifyKeyboardKeysym 65482 0"};
    const Case cases[] = {
        {"us", played,
         "the keyboard layout has no key for KP_Separator, F13, so the desktop may have dropped "
         "them"},
        {"tr", played,
         "the keyboard layout has no key for F13, so the desktop may have dropped it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // The layout is set only while StartPortal builds the journal, yet the two cases still
        // differ, so the device has its layout by the time StartPortal returns. Both layouts play
        // all six symbols; the notice names only what the layout lacks.
        setenv("XKB_DEFAULT_LAYOUT", c.layout, 1);
        StartPortal({});
        unsetenv("XKB_DEFAULT_LAYOUT");
        Load({Key(WM_KEYDOWN, 'A', 0), Key(WM_KEYUP, 'A', 0), Key(WM_KEYDOWN, 0x6C, 0),
              Key(WM_KEYUP, 0x6C, 0), Key(WM_KEYDOWN, VK_F1 + 12, 0),
              Key(WM_KEYUP, VK_F1 + 12, 0)});
        EXPECT_EQ(Play(), c.played);
        EXPECT_EQ(journal->TakeDeviceNotice(), c.leftOut);
        // A notice is given once; taking it again gives an empty string.
        EXPECT_EQ(journal->TakeDeviceNotice(), "");
    }
}

TEST_F(PortalPlaybackTest, AWithheldConsentRefusesThePlaybackAndSaysWhatToDo) {
    struct Case {
        std::string consent;
        std::string problem;
    };
    const Case cases[] = {
        {"cancelled", "the request to control the desktop was cancelled"},
        {"refused", "the desktop refused control of its keyboard and pointer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.consent);
        StartPortal({c.consent, "gnome", "1280x720@0,0", -1});
        Load({Key(WM_KEYDOWN, 'A', 0x1E)});
        // With consent withheld, Play raises and the journal keeps the reason; the portal saw only
        // the session start up to Start, with no wake-up calls after it.
        EXPECT_EQ(RaisedText([] { TheRecorder->Play(); }), "Playback hook cannot be created");
        const std::string refusal = journal->TakeHookRefusal();
        EXPECT_NE(refusal.find(c.problem), std::string::npos) << refusal;
        EXPECT_EQ(journal->TakeHookRefusal(), "");
        EXPECT_EQ(portal->Calls(), (Calls{"CreateSession", "SelectDevices 3",
                                          "SelectSources 1 true 1", "Start \"\""}));
    }
}

TEST_F(PortalPlaybackTest, TheDesktopEndingTheSessionCancelsThePlayback) {
    // The last option, -1 in the other tests, is 0.3 here. The desktop ends the session while the
    // key's release, due at 60 s, is still waiting.
    StartPortal({"granted", "gnome", "1280x720@0,0", 0.3});
    std::vector<UINT> messages;
    SetAppMessageSink([&](UINT message) {
        messages.push_back(message);
        // Ending the session posts WM_CANCELJOURNAL to the program; the sink stops the recorder
        // and quits the loop, so the recorder is idle and no other message came.
        if (message == WM_CANCELJOURNAL) {
            TheRecorder->Stop();
            loop.Quit(0);
        }
    });
    Load({Key(WM_KEYDOWN, 'A', 0x1E), Key(WM_KEYUP, 'A', 0x1E, false, 60000)});
    TheRecorder->Play();
    const std::unique_ptr<EventLoop::Timer> giveUp = loop.MakeTimer([this] { loop.Quit(1); });
    ASSERT_TRUE(giveUp->Start(30000));
    EXPECT_EQ(loop.Run(), 0);
    // The sink captures local variables by reference, so it is removed before they go out of
    // scope.
    SetAppMessageSink(nullptr);
    EXPECT_EQ(messages, std::vector<UINT>{WM_CANCELJOURNAL});
    EXPECT_EQ(TheRecorder->State, rsIdle);
}

} // namespace
