// Recording on Wayland from the kernel's input events, fed as a user's devices would send
// them: what the keyboard layout makes of keys (US and Turkish), the pointer rebuilt from
// relative motion, buttons and wheel; and a whole recording through the journal from a
// device given in BELVO_INPUT_DEVICES, ended by the user's Ctrl+Break or cancelled by Ctrl+Esc.
#include "backends/wayland/evdev_translator.h"
#include "backends/wayland/wayland_input_device.h"
#include "engine/recorder.h"
#include "journal/event_vocabulary.h"
#include "journal/journal_emulation.h"
#include "raised_text.h"
#include "system/poll_event_loop.h"
#include "temporary_folder.h"
#include "test_recorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

using Record = std::tuple<UINT, UINT, UINT, DWORD>; // message, paramL, paramH, hwnd

// Builds one kernel input event at ms milliseconds, split into seconds and microseconds: 1500 ms
// becomes 1 s and 500000 µs.
input_event Event(unsigned short type, unsigned short code, int value, long ms = 0) {
    input_event event{};
    event.input_event_sec = ms / 1000;
    event.input_event_usec = (ms % 1000) * 1000;
    event.type = type;
    event.code = code;
    event.value = value;
    return event;
}

// Each code gives four events, a press and a release each closed by a SYN_REPORT, so a list of two
// codes gives eight.
std::vector<input_event> KeyTaps(std::initializer_list<unsigned short> codes) {
    std::vector<input_event> events;
    for (unsigned short code : codes) {
        events.push_back(Event(EV_KEY, code, 1));
        events.push_back(Event(EV_SYN, SYN_REPORT, 0));
        events.push_back(Event(EV_KEY, code, 0));
        events.push_back(Event(EV_SYN, SYN_REPORT, 0));
    }
    return events;
}

Record KeyDown(UINT virtualKey, UINT scanCode) {
    return {WM_KEYDOWN, KeyParamL(scanCode, virtualKey), KeyParamH(scanCode, false), 0};
}
Record KeyUp(UINT virtualKey, UINT scanCode) {
    return {WM_KEYUP, KeyParamL(scanCode, virtualKey), KeyParamH(scanCode, false), 0};
}
Record Mouse(UINT message, int x, int y, DWORD hwnd = 0) {
    return {message, PointerParam(x), PointerParam(y), hwnd};
}

// The translator starts the pointer at 100,100 on a 1280 by 720 screen, as the pointer test's
// first move to 110,95 after +10,-5 shows. Records are turned into tuples so that whole sequences
// compare with EXPECT_EQ.
std::vector<Record> Translate(const std::vector<input_event>& events) {
    EvdevTranslator translator(100, 100, 1280, 720);
    EXPECT_TRUE(translator.LayoutReady());
    std::vector<EVENTMSG> records;
    for (const input_event& event : events)
        translator.Translate(event, records);
    std::vector<Record> made;
    for (const EVENTMSG& record : records)
        made.emplace_back(record.message, record.paramL, record.paramH, record.hwnd);
    return made;
}

// The layout that xkbcommon reads keys with, for one test.
class Layout {
public:
    // setenv overwrites any layout already set and the destructor unsets it, so a layout lasts
    // only for its scope; copying is deleted so that the variable is unset once.
    explicit Layout(const char* name) { setenv("XKB_DEFAULT_LAYOUT", name, 1); }
    ~Layout() { unsetenv("XKB_DEFAULT_LAYOUT"); }
    Layout(const Layout&) = delete;
    Layout& operator=(const Layout&) = delete;
};

TEST(EvdevTranslator, KeysTakeTheirVirtualKeyFromTheLayoutAndTheirScanCodeFromTheirPlace) {
    struct Case {
        const char* layout;
        std::vector<unsigned short> keys;
        std::vector<Record> expected;
    };
    const Case cases[] = {
        // The key right of L types ' on a US keyboard, i on a Turkish one.
        {"us", {KEY_APOSTROPHE}, {KeyDown(0xDE, 0x28), KeyUp(0xDE, 0x28)}},
        {"tr", {KEY_APOSTROPHE}, {KeyDown('I', 0x28), KeyUp('I', 0x28)}},
        // ı and ş name no virtual key: the key's place does.
        {"tr",
         {KEY_I, KEY_SEMICOLON},
         {KeyDown('I', 0x17), KeyUp('I', 0x17), KeyDown(0xBA, 0x27), KeyUp(0xBA, 0x27)}},
        // Q and W are where they are on both.
        {"tr", {KEY_Q}, {KeyDown('Q', 0x10), KeyUp('Q', 0x10)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        // The layout is set before Translate builds its translator, and each iteration's Layout is
        // gone before the next case sets its own.
        const Layout layout(c.layout);
        std::vector<input_event> events;
        for (unsigned short key : c.keys) {
            const std::vector<input_event> tap = KeyTaps({key});
            events.insert(events.end(), tap.begin(), tap.end());
        }
        EXPECT_EQ(Translate(events), c.expected);
    }
}

TEST(EvdevTranslator, HeldKeysRepeatAsMorePresses) {
    const Layout layout("us");
    // A value of 2 is the kernel's autorepeat; each one becomes another key-down with the same
    // fields, and only the value 0 becomes a key-up.
    EXPECT_EQ(Translate({Event(EV_KEY, KEY_A, 1), Event(EV_KEY, KEY_A, 2), Event(EV_KEY, KEY_A, 2),
                         Event(EV_KEY, KEY_A, 0)}),
              (std::vector<Record>{KeyDown('A', 0x1E), KeyDown('A', 0x1E), KeyDown('A', 0x1E),
                                   KeyUp('A', 0x1E)}));
}

TEST(EvdevTranslator, ThePointerIsRebuiltFromItsMotionAndStaysOnTheScreen) {
    const Layout layout("us");
    const std::vector<input_event> events = {
        // A frame of motion is one move, made before the button that ends it.
        Event(EV_REL, REL_X, 10), Event(EV_REL, REL_Y, -5), Event(EV_SYN, SYN_REPORT, 0),
        Event(EV_REL, REL_X, 1), Event(EV_KEY, BTN_LEFT, 1), Event(EV_SYN, SYN_REPORT, 0),
        Event(EV_KEY, BTN_LEFT, 0), Event(EV_SYN, SYN_REPORT, 0), Event(EV_KEY, BTN_RIGHT, 1),
        Event(EV_KEY, BTN_RIGHT, 0), Event(EV_KEY, BTN_MIDDLE, 1), Event(EV_KEY, BTN_MIDDLE, 0),
        Event(EV_KEY, BTN_EXTRA, 1), Event(EV_KEY, BTN_EXTRA, 0),
        // Two notches up, one to the left.
        Event(EV_REL, REL_WHEEL, 2), Event(EV_REL, REL_HWHEEL, -1), Event(EV_SYN, SYN_REPORT, 0),
        // Against the top left corner, and no further.
        Event(EV_REL, REL_X, -500), Event(EV_REL, REL_Y, -500), Event(EV_SYN, SYN_REPORT, 0),
        Event(EV_REL, REL_X, -1), Event(EV_SYN, SYN_REPORT, 0), Event(EV_REL, REL_X, 5000),
        Event(EV_REL, REL_Y, 5000), Event(EV_SYN, SYN_REPORT, 0)};
    // Worked through: 100,100 moved by +10,-5 is 110,95, and +1 gives 111,95 before the left press
    // of the same frame. Buttons without a frame end still make records at once, and two wheel
    // notches make two records. Moving by -500,-500 stops at 0,0; the next -1 changes nothing and
    // makes no record; +5000 stops at 1279,719.
    const DWORD up = TagWheel(WheelDirection::Up);
    EXPECT_EQ(
        Translate(events),
        (std::vector<Record>{Mouse(WM_MOUSEMOVE, 110, 95), Mouse(WM_MOUSEMOVE, 111, 95),
                             Mouse(WM_LBUTTONDOWN, 111, 95), Mouse(WM_LBUTTONUP, 111, 95),
                             Mouse(WM_RBUTTONDOWN, 111, 95), Mouse(WM_RBUTTONUP, 111, 95),
                             Mouse(WM_MBUTTONDOWN, 111, 95), Mouse(WM_MBUTTONUP, 111, 95),
                             Mouse(WM_XBUTTONDOWN, 111, 95, TagSideButton(2)),
                             Mouse(WM_XBUTTONUP, 111, 95, TagSideButton(2)),
                             Mouse(WM_MOUSEWHEEL, 111, 95, up), Mouse(WM_MOUSEWHEEL, 111, 95, up),
                             Mouse(WM_MOUSEHWHEEL, 111, 95, TagWheel(WheelDirection::Left)),
                             Mouse(WM_MOUSEMOVE, 0, 0), Mouse(WM_MOUSEMOVE, 1279, 719)}));
}

// A device the test feeds: a FIFO that the test holds open for writing, so that it never
// reads as ended before the test closes it.
class FedDevice {
public:
    explicit FedDevice(const std::string& path) : path_(path) {
        EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
        // Opening the FIFO for reading and writing returns at once on Linux without another
        // opener. It also keeps a writer on it, so a reader never sees end of file until End
        // closes it.
        fd_ = open(path.c_str(), O_RDWR | O_CLOEXEC);
        EXPECT_GE(fd_, 0);
    }
    ~FedDevice() { End(); }
    FedDevice(const FedDevice&) = delete;
    FedDevice& operator=(const FedDevice&) = delete;

    void Send(const std::vector<input_event>& events) {
        const auto bytes = static_cast<ssize_t>(events.size() * sizeof(input_event));
        // All events go in one write; a short write fails the expectation.
        EXPECT_EQ(write(fd_, events.data(), static_cast<std::size_t>(bytes)), bytes);
    }
    // The device is unplugged.
    void End() {
        // End can run twice, once from the test and once from the destructor, since fd_ becomes -1
        // after the first close.
        if (fd_ >= 0)
            close(fd_);
        fd_ = -1;
    }

private:
    std::string path_;
    int fd_ = -1;
};

class EvdevRecordingTest : public ::testing::Test {
public:
    void SetUp() override {
        RenewRecorder();
        // The US layout and the device path are set before StartProgram builds the journal and its
        // device.
        setenv("XKB_DEFAULT_LAYOUT", "us", 1);
        setenv("BELVO_INPUT_DEVICES", (folder / "keyboard").c_str(), 1);
        StartProgram();
        // Any message posted to the program is kept and stops the recorder, and the recorder's
        // change to rsIdle quits the loop with 0, which RunUntilIdle expects.
        SetAppMessageSink([this](UINT message) {
            messages.push_back(message);
            TheRecorder->Stop();
        });
        TheRecorder->OnChange = [this](TRecorderState state) {
            if (state == rsIdle)
                loop.Quit(0);
        };
    }
    void TearDown() override {
        // The recorder is quieted before the journal set as its backend is destroyed.
        QuietRecorder();
        SetAppMessageSink(nullptr);
        journal.reset();
        unsetenv("BELVO_INPUT_DEVICES");
        unsetenv("XKB_DEFAULT_LAYOUT");
    }

    // The journal as a program run makes it.
    void StartProgram() {
        // The old journal is destroyed before the new one is made, so two never exist at once.
        journal.reset();
        journal =
            std::make_unique<JournalEmulation>(loop, std::make_unique<WaylandInputDevice>(loop));
        SetJournalBackend(journal.get());
    }

    // Runs the loop until the recording ends.
    void RunUntilIdle() {
        // A 30-second timer quits the loop with 1, so a recording that never ends fails the
        // expectation below instead of hanging the test.
        const std::unique_ptr<EventLoop::Timer> giveUp = loop.MakeTimer([this] { loop.Quit(1); });
        ASSERT_TRUE(giveUp->Start(30000));
        EXPECT_EQ(loop.Run(), 0) << "the recording did not end";
    }

    std::vector<Record> Recorded() {
        std::vector<Record> made;
        for (const EventRecord& record : RecorderRecords())
            made.emplace_back(record.message, record.paramL, record.paramH, record.hwnd);
        return made;
    }

    TemporaryFolder folder;
    PollEventLoop loop;
    std::unique_ptr<JournalEmulation> journal;
    std::vector<UINT> messages;
};

TEST_F(EvdevRecordingTest, ARecordingEndsWithTheUsersCtrlBreakAndHoldsItsKeys) {
    FedDevice keyboard(folder / "keyboard");
    TheRecorder->Record(false);
    std::vector<input_event> typed = KeyTaps({KEY_A});
    // Ctrl and Pause are only pressed, with no release and no frame end; the chord ends the
    // recording and posts no message to the program.
    for (const input_event& e : {Event(EV_KEY, KEY_LEFTCTRL, 1), Event(EV_KEY, KEY_PAUSE, 1)})
        typed.push_back(e);
    keyboard.Send(typed);
    RunUntilIdle();
    EXPECT_TRUE(messages.empty());
    const Record controlDown = KeyDown(VK_CONTROL, 0x1D);
    // Pause under Ctrl is kept as VK_CANCEL with the extended flag, and it follows the Ctrl press
    // as one of the last two records.
    const Record breakDown{WM_KEYDOWN, KeyParamL(0x46, VK_CANCEL), KeyParamH(0x46, true), 0};
    EXPECT_EQ(Recorded(),
              (std::vector<Record>{KeyDown('A', 0x1E), KeyUp('A', 0x1E), controlDown, breakDown}));
}

TEST_F(EvdevRecordingTest, CtrlEscCancelsAndAnUnpluggedDeviceEndsTheRecording) {
    struct Case {
        const char* name;
        std::function<void(FedDevice&)> end;
        bool lost;
    };
    const Case cases[] = {
        {"Ctrl+Esc",
         [](FedDevice& d) {
             d.Send({Event(EV_KEY, KEY_LEFTCTRL, 1), Event(EV_KEY, KEY_ESC, 1)});
         },
         false},
        {"unplugged", [](FedDevice& d) { d.End(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        // Each case builds a fresh journal and device before its FIFO is made.
        StartProgram();
        FedDevice keyboard(folder / "keyboard");
        TheRecorder->Record(false);
        keyboard.Send(KeyTaps({KEY_B}));
        c.end(keyboard);
        RunUntilIdle();
        EXPECT_EQ(messages, std::vector<UINT>{WM_CANCELJOURNAL});
        // Ctrl was recorded before the chord was complete; the chord's Esc was not.
        std::vector<Record> expected = {KeyDown('B', 0x30), KeyUp('B', 0x30)};
        // Unplugging sends no Ctrl, so only the Ctrl+Esc case has the Ctrl press. Both cases post
        // WM_CANCELJOURNAL, but only the unplugged one is reported as a lost device.
        if (!c.lost)
            expected.push_back(KeyDown(VK_CONTROL, 0x1D));
        EXPECT_EQ(Recorded(), expected);
        EXPECT_EQ(journal->DeviceLostWhileRecording(), c.lost);
        // Removes the FIFO so that the next case's mkfifo can make it again; mkfifo fails on a
        // path that already exists.
        unlink((folder / "keyboard").c_str());
    }
}

TEST_F(EvdevRecordingTest, WithoutReadableDevicesTheRecordingSaysWhatToDo) {
    // No FIFO is made at the configured path, so Record raises. The refusal kept by the journal
    // names the missing device and mentions the input group.
    EXPECT_EQ(RaisedText([] { TheRecorder->Record(false); }), "JournalHook cannot be created");
    const std::string refusal = journal->TakeHookRefusal();
    EXPECT_NE(refusal.find("keyboard: No such file or directory"), std::string::npos) << refusal;
    EXPECT_NE(refusal.find("input group"), std::string::npos) << refusal;
}

} // namespace
