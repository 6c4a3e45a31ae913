// The journal's hooks as every backend runs them, on the simulated device: who gets which
// input, when the system takes the hooks away and what it posts then, and that a playback
// never ends holding anything. The hooks here are plain callbacks, not the recorder.
#include "backends/sim/simulated_journal.h"
#include "journal/event_vocabulary.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Key paramL values: the scan code shifted into the second byte, above the virtual key.
constexpr UINT KeyA = (0x1E << 8) | 'A';
constexpr UINT Escape = (0x01 << 8) | VK_ESCAPE;
constexpr UINT Break = (0x46 << 8) | VK_CANCEL;

// The plain-function hook below fills this vector, so the fixture clears it before each test.
std::vector<EVENTMSG> recorded;
// What the playback hook hands out: the same key, over and over, a tick apart.
LRESULT RecordHook(int code, WPARAM, LPARAM lParam) {
    if (code == HC_ACTION)
        recorded.push_back(*reinterpret_cast<const EVENTMSG*>(lParam));
    return 0;
}
// Answers each HC_GETNEXT with a key-A press. The static flag makes the return alternate between 1
// and 0 from call to call, and it carries over between tests.
LRESULT EndlessPlaybackHook(int code, WPARAM, LPARAM lParam) {
    static bool waited = false;
    if (code == HC_GETNEXT) {
        *reinterpret_cast<EVENTMSG*>(lParam) = EVENTMSG{WM_KEYDOWN, KeyA, 0x1E, 0, 0};
        waited = !waited;
        return waited ? 1 : 0;
    }
    return 0;
}

class JournalEmulationTest : public ::testing::Test {
public:
    // Every message the emulation posts to the application lands in messages, in order; TearDown
    // detaches the sink again.
    void SetUp() override {
        recorded.clear();
        SetAppMessageSink([this](UINT message) { messages.push_back(message); });
    }
    void TearDown() override { SetAppMessageSink(nullptr); }

    // Installs a hook of each kind for thread 0 through the emulated API; a null result means it
    // was refused.
    HHOOK Record() { return SetWindowsHookExA(WH_JOURNALRECORD, RecordHook, HInstance(), 0); }
    HHOOK Play() {
        return SetWindowsHookExA(WH_JOURNALPLAYBACK, EndlessPlaybackHook, HInstance(), 0);
    }

    SimulatedJournal sim;
    std::vector<UINT> messages;
};

// One system runs every case, so each case must leave no hook behind: either the system removed it
// or the unhook at the end does.
TEST_F(JournalEmulationTest, TheUsersChordsCancelAsTheSystemDoes) {
    struct Case {
        std::string name;
        bool playing;
        std::function<void(SimulatedJournal&)> press;
        std::vector<UINT> posted;
        std::size_t recordedCount;
    };
    // Ctrl+Esc handed to the device with Arrive's true flag, with Control held only around it; the
    // case that uses it expects no cancellation.
    const auto injectedCtrlEsc = [](SimulatedJournal& s) {
        s.Device().SetControlHeld(true);
        s.Device().Arrive(EVENTMSG{WM_KEYDOWN, Escape, 0x01, 0, 0}, true);
        s.Device().SetControlHeld(false);
    };
    const Case cases[] = {
        {"Ctrl+Esc ends a recording, unseen by it",
         false,
         [](SimulatedJournal& s) { s.PressCtrlEsc(); },
         {WM_CANCELJOURNAL},
         0},
        {"Ctrl+Break is a recording's own end, recorded",
         false,
         [](SimulatedJournal& s) { s.Input(WM_KEYDOWN, Break, 0x8046); },
         {},
         1},
        {"Esc alone is recorded",
         false,
         [](SimulatedJournal& s) { s.Input(WM_KEYDOWN, Escape); },
         {},
         1},
        {"Ctrl+Esc ends a playback",
         true,
         [](SimulatedJournal& s) { s.PressCtrlEsc(); },
         {WM_CANCELJOURNAL},
         0},
        {"Ctrl+Break ends a playback and says so first",
         true,
         [](SimulatedJournal& s) { s.Input(WM_KEYDOWN, Break, 0x8046); },
         {WM_PLAYBACKBREAK, WM_CANCELJOURNAL},
         0},
        {"the playback's own Ctrl+Esc does not", true, injectedCtrlEsc, {}, 0},
        {"a released Break does not",
         true,
         [](SimulatedJournal& s) { s.Input(WM_KEYUP, Break, 0x8046); },
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorded.clear();
        messages.clear();
        // Releases is a running count on the shared device, so the check compares against the
        // count taken before this case.
        const int releasesBefore = sim.Device().Releases();
        const HHOOK hook = c.playing ? Play() : Record();
        ASSERT_NE(hook, nullptr);
        c.press(sim);
        EXPECT_EQ(messages, c.posted);
        EXPECT_EQ(recorded.size(), c.recordedCount);
        // A case counts as cancelled when it expects posted messages. The hook is then gone and
        // UnhookWindowsHookEx returns FALSE; otherwise it returns TRUE and removes the hook before
        // the next case.
        const bool cancelled = !c.posted.empty();
        const int hookType = c.playing ? WH_JOURNALPLAYBACK : WH_JOURNALRECORD;
        EXPECT_EQ(sim.IsHooked(hookType), !cancelled);
        // The system took the hook away; removing it again fails.
        EXPECT_EQ(UnhookWindowsHookEx(hook), cancelled ? FALSE : TRUE);
        // Every playback case, cancelled or not, ends with one release of the device.
        if (c.playing) {
            EXPECT_EQ(sim.Device().Releases(), releasesBefore + 1);
        }
    }
}

TEST_F(JournalEmulationTest, AHookSeesOnlyInputMadeAfterItsInstallation) {
    // The stream lags: the key and the Ctrl+Esc below were made before the hook went in and
    // come through after it.
    const HHOOK earlier = Record();
    ASSERT_NE(earlier, nullptr);
    ASSERT_TRUE(UnhookWindowsHookEx(earlier));
    // With delivery held, the key press and the Ctrl+Esc queue up before the second hook exists.
    // Only the key release made after it is recorded, and the held Ctrl+Esc posts nothing.
    sim.Device().HoldDelivery(true);
    sim.Input(WM_KEYDOWN, KeyA);
    sim.PressCtrlEsc();
    ASSERT_NE(Record(), nullptr);
    sim.Input(WM_KEYUP, KeyA);
    sim.Device().Deliver();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].message, static_cast<UINT>(WM_KEYUP));
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(sim.IsHooked(WH_JOURNALRECORD));
}

TEST_F(JournalEmulationTest, ALostDeviceOrARefusedTimerTakesTheHooksAndReleasesThePlayback) {
    struct Case {
        std::string name;
        bool playing;
        std::function<void(SimulatedJournal&)> fail;
        bool lostWhileRecording;
    };
    const Case cases[] = {
        {"device lost under a recording", false, [](SimulatedJournal& s) { s.Device().Lose(); },
         true},
        {"device lost under a playback", true, [](SimulatedJournal& s) { s.Device().Lose(); },
         false},
        {"timer refused in a playback", true,
         [](SimulatedJournal& s) {
             s.Loop().RefuseTimers(true);
             s.PlayNext();
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // What was lost under a recording stays said until the next one: a system per case.
        SimulatedJournal fresh;
        ASSERT_NE(c.playing ? Play() : Record(), nullptr);
        if (c.playing) {
            // The playback fetches an event first, so the failure strikes a running playback.
            ASSERT_TRUE(fresh.PlayNext());
        }
        c.fail(fresh);
        // Each failure posts exactly one WM_CANCELJOURNAL and removes both hooks. Only the
        // recording case sets the device-lost flag, and only playbacks release the device.
        EXPECT_EQ(messages, std::vector<UINT>{WM_CANCELJOURNAL});
        EXPECT_FALSE(fresh.IsHooked(WH_JOURNALRECORD));
        EXPECT_FALSE(fresh.IsHooked(WH_JOURNALPLAYBACK));
        EXPECT_EQ(fresh.Emulation().DeviceLostWhileRecording(), c.lostWhileRecording);
        EXPECT_EQ(fresh.Device().Releases(), c.playing ? 1 : 0);
    }
}

// Playback needs a timer: with timers refused, installing it fails without posting anything, while
// a recording hook still installs.
TEST_F(JournalEmulationTest, NoPlaybackHookWhenItsTimerCannotStart) {
    sim.Loop().RefuseTimers(true);
    EXPECT_EQ(Play(), nullptr);
    EXPECT_NE(Record(), nullptr);
    EXPECT_TRUE(messages.empty());
}

} // namespace
