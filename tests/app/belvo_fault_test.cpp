// The Belvo program, started as a user starts it, under the faults that would lose a
// recording or leave the desktop in a bad state: its X server dies while it records, a
// termination signal (Ctrl+C, kill, a closed terminal, Ctrl+\) arrives while it records or
// plays. What it kept is loaded at its next start. The test drives it through the X server
// only: clicks and keys made with XTEST, its windows found by their class and names.
// GoogleTest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include "child_process.h"
#include "engine/recording_stream.h"
#include "input_observer.h"
#include "journal/event_vocabulary.h"
#include "storage/recovery_file.h"
#include "temporary_folder.h"
#include "test_display.h"
#include "xvfb_server.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr const char* Waiting = "B e k l i y o r . . .";
constexpr const char* Recording = "K a y d e d i y o r . . .";

const std::pair<int, const char*> TerminationSignals[] = {
    {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGQUIT, "SIGQUIT"}};

std::string WindowName(Display* display, Window window) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 256, False,
                       XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &left,
                       &data);
    std::string name = data ? std::string(reinterpret_cast<char*>(data), count) : "";
    XFree(data);
    return name;
}

bool IsBelvosAndShown(Display* display, Window window) {
    XWindowAttributes attributes{};
    XClassHint hint{};
    if (!XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable ||
        !XGetClassHint(display, window, &hint))
        return false;
    const bool belvos = std::string(hint.res_class) == "Belvo";
    XFree(hint.res_name);
    XFree(hint.res_class);
    return belvos;
}

// Waits until a shown top-level window of Belvo's has a name that `named` accepts.
std::optional<Window> WaitForWindow(TestDisplay& display,
                                    const std::function<bool(const std::string&)>& named) {
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (std::chrono::steady_clock::now() < end) {
        Window root = None;
        Window parent = None;
        Window* children = nullptr;
        unsigned count = 0;
        XQueryTree(display.Get(), DefaultRootWindow(display.Get()), &root, &parent, &children,
                   &count);
        std::optional<Window> found;
        for (unsigned i = 0; i < count && !found; ++i) {
            if (IsBelvosAndShown(display.Get(), children[i]) &&
                named(WindowName(display.Get(), children[i])))
                found = children[i];
        }
        XFree(children);
        if (found)
            return found;
        std::this_thread::sleep_for(20ms);
    }
    return std::nullopt;
}

std::optional<Window> WaitForMainWindow(TestDisplay& display, const std::string& caption) {
    return WaitForWindow(display, [&caption](const std::string& name) { return name == caption; });
}

// The notice that says where a loaded recording came from, titled with the program's name.
std::optional<Window> WaitForNotice(TestDisplay& display) {
    return WaitForWindow(display, [](const std::string& name) { return name == "Belvo"; });
}

// Clicks the record button, at the window's top left.
void ClickRecord(TestDisplay& display, Window window) {
    int x = 0;
    int y = 0;
    Window child = None;
    XTranslateCoordinates(display.Get(), window, DefaultRootWindow(display.Get()), 20, 10, &x, &y,
                          &child);
    display.Move(x, y);
    display.Click(1);
    display.Sync();
}

void Press(TestDisplay& display, Window window, KeySym key) {
    XSetInputFocus(display.Get(), window, RevertToParent, CurrentTime);
    display.Tap(display.KeycodeOf(key));
    display.Sync();
}

std::vector<EventRecord> Records(const std::string& path) {
    const std::string bytes = FileText(path);
    std::vector<EventRecord> records(bytes.size() / sizeof(EventRecord));
    std::copy(bytes.begin(), bytes.begin() + long(records.size() * sizeof(EventRecord)),
              reinterpret_cast<char*>(records.data()));
    return records;
}

// The virtual keys pressed in a recording, in order.
std::string KeysPressed(const std::vector<EventRecord>& records) {
    std::string keys;
    for (const EventRecord& record : records) {
        if (record.message == WM_KEYDOWN)
            keys += char(VirtualKeyOf(record));
    }
    return keys;
}

// Types the keys and waits until they have been sent out through RECORD, to Belvo as well
// (a round trip later the server is done sending), and Belvo has taken them in: what
// arrives together with the end of the connection may be dropped by the X library, and a
// signal may come first.
void TypeForBelvo(TestDisplay& display, const std::string& displayName, ChildProcess& belvo,
                  const std::vector<KeySym>& keys) {
    InputObserver observer(displayName);
    for (const KeySym key : keys)
        display.Tap(display.KeycodeOf(key));
    display.Sync();
    ASSERT_TRUE(observer.PumpUntil([&] { return observer.events.size() >= 2 * keys.size(); },
                                   std::chrono::seconds(10)));
    display.Sync();
    ASSERT_TRUE(belvo.WaitUntilIdle(std::chrono::seconds(10)));
}

// Under the sanitizers, the way the program ended must not have made them speak either.
void ExpectNoSanitizerReport(const ChildProcess& program) {
    EXPECT_EQ(program.Err().find("Sanitizer"), std::string::npos) << program.Err();
}

class BelvoFaultTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Where Belvo keeps what a fault interrupts: the test's folder, never the user's.
        setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
    }
    void TearDown() override { unsetenv("XDG_STATE_HOME"); }

    // Belvo on the display of that name.
    std::unique_ptr<ChildProcess> StartBelvo(const std::string& display) {
        const std::string own = std::getenv("DISPLAY");
        setenv("DISPLAY", display.c_str(), 1);
        auto belvo = std::make_unique<ChildProcess>(BELVO_PROGRAM, std::vector<std::string>{});
        setenv("DISPLAY", own.c_str(), 1);
        return belvo;
    }
    std::unique_ptr<ChildProcess> StartBelvo() { return StartBelvo(std::getenv("DISPLAY")); }

    std::string StateFolder() const { return folder / "state/belvo"; }

    // The recovery files of a kind, in the order of their names.
    std::vector<std::string> Kept(const std::string& kind) const {
        std::vector<std::string> files;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(StateFolder(), error)) {
            if (entry.path().filename().string().rfind(kind + "-", 0) == 0)
                files.push_back(entry.path().string());
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    // What Belvo says when it keeps a recording, and where it is.
    static std::string KeptLine(const std::string& path) {
        return "Belvo: the recording under way is kept in " + path + "\n";
    }

    TemporaryFolder folder;
};

} // namespace

TEST_F(BelvoFaultTest, TheRecordingOfADisplayThatDiesIsKeptAndLoadedOnceAtTheNextStart) {
    {
        XvfbServer server;
        auto belvo = StartBelvo(server.Name());
        {
            TestDisplay there(server.Name());
            const std::optional<Window> window = WaitForMainWindow(there, Waiting);
            ASSERT_TRUE(window) << belvo->Err();
            ClickRecord(there, *window);
            ASSERT_TRUE(WaitForMainWindow(there, Recording)) << belvo->Err();
            TypeForBelvo(there, server.Name(), *belvo, {XK_b, XK_e, XK_l});
        }
        server.Kill();
        // Qt's X11 platform ends the program when its connection breaks.
        EXPECT_EQ(belvo->Wait(20s), 1);
        ExpectNoSanitizerReport(*belvo);
        ASSERT_EQ(Kept(InterruptedRecordingKind).size(), 1u) << belvo->Err();
        EXPECT_NE(belvo->Err().find(KeptLine(Kept(InterruptedRecordingKind)[0])), std::string::npos)
            << belvo->Err();
    }
    const std::string interrupted = Kept(InterruptedRecordingKind)[0];
    EXPECT_EQ(FileMode(StateFolder()), 0700u);
    EXPECT_EQ(FileMode(interrupted), 0600u);
    EXPECT_EQ(KeysPressed(Records(interrupted)), "BEL");
    const std::string bytes = FileText(interrupted);

    // The next start loads it, says so, and leaves it where the notice says.
    InputObserver observer;
    TestDisplay input;
    auto belvo = StartBelvo();
    const std::optional<Window> window = WaitForMainWindow(input, Waiting);
    ASSERT_TRUE(window) << belvo->Err();
    EXPECT_TRUE(WaitForNotice(input)) << belvo->Err();
    EXPECT_TRUE(Kept(InterruptedRecordingKind).empty());
    ASSERT_EQ(Kept(RecoveredRecordingKind).size(), 1u);
    const std::string recovered = Kept(RecoveredRecordingKind)[0];
    // Renamed in its folder: the kind changed, the moment it was kept did not.
    const auto moment = [](const std::string& path) { return path.substr(path.rfind("-2")); };
    EXPECT_EQ(moment(recovered), moment(interrupted));
    EXPECT_EQ(recovered.substr(0, recovered.rfind('/')), StateFolder());
    EXPECT_EQ(FileText(recovered), bytes);

    // It is the recording, and no playback started with the load: F9 plays it once.
    Press(input, *window, XK_F9);
    const auto typed = [&] {
        std::string keys;
        for (const Observed& e : observer.events) {
            for (const KeySym key : {XK_b, XK_e, XK_l}) {
                if (e.type == KeyPress && e.detail == input.KeycodeOf(key))
                    keys += XKeysymToString(key);
            }
        }
        return keys;
    };
    EXPECT_TRUE(observer.PumpUntil([&] { return typed().size() >= 3; }, 20s)) << typed();
    ASSERT_TRUE(WaitForMainWindow(input, Waiting));
    belvo->Signal(SIGTERM);
    EXPECT_EQ(belvo->Wait(20s), 128 + SIGTERM);
    ExpectNoSanitizerReport(*belvo);
    observer.Pump(100ms);
    EXPECT_EQ(typed(), "bel");
    // Ended while idle: nothing more is kept.
    EXPECT_TRUE(Kept(InterruptedRecordingKind).empty());
}

TEST_F(BelvoFaultTest, ASignalDuringARecordingKeepsIt) {
    TestDisplay input;
    for (const auto& [signal, name] : TerminationSignals) {
        SCOPED_TRACE(name);
        auto belvo = StartBelvo();
        const std::optional<Window> window = WaitForMainWindow(input, Waiting);
        ASSERT_TRUE(window) << belvo->Err();
        ClickRecord(input, *window);
        ASSERT_TRUE(WaitForMainWindow(input, Recording)) << belvo->Err();
        TypeForBelvo(input, std::getenv("DISPLAY"), *belvo, {XK_a});
        belvo->Signal(signal);
        EXPECT_EQ(belvo->Wait(20s), 128 + signal);
        ExpectNoSanitizerReport(*belvo);
        const std::vector<std::string> kept = Kept(InterruptedRecordingKind);
        ASSERT_EQ(kept.size(), 1u) << belvo->Err();
        EXPECT_NE(belvo->Err().find(KeptLine(kept[0])), std::string::npos) << belvo->Err();
        EXPECT_EQ(KeysPressed(Records(kept[0])), "A");
        std::filesystem::remove(kept[0]);
    }
}

TEST_F(BelvoFaultTest, ASignalDuringAPlaybackLeavesNothingHeld) {
    TestDisplay input;
    const std::vector<KeySym> keyboardMap = input.KeyboardMap();
    for (const auto& [signal, name] : TerminationSignals) {
        SCOPED_TRACE(name);
        // Shift, A and F24 (typed through a spare keycode) and the left button held for a
        // minute; the next start loads it.
        RecordingStream holding;
        for (const EventRecord& record :
             {EventRecord{WM_KEYDOWN, 0x2A10, 0x2A, 0, 0},
              EventRecord{WM_KEYDOWN, 0x1E41, 0x1E, 0, 0}, EventRecord{WM_KEYDOWN, 0x0087, 0, 0, 0},
              EventRecord{WM_LBUTTONDOWN, 50, 50, 0, 0},
              EventRecord{WM_LBUTTONUP, 50, 50, 60000, 0}})
            holding.AppendRecord(record);
        KeepInRecoveryFile(holding, InterruptedRecordingKind);
        auto belvo = StartBelvo();
        const std::optional<Window> window = WaitForMainWindow(input, Waiting);
        ASSERT_TRUE(window) << belvo->Err();
        ASSERT_TRUE(WaitForNotice(input)) << belvo->Err();
        Press(input, *window, XK_F9);
        const auto end = std::chrono::steady_clock::now() + 20s;
        while (input.KeysDown().size() < 3 && std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(20ms);
        ASSERT_EQ(input.KeysDown().size(), 3u);
        belvo->Signal(signal);
        EXPECT_EQ(belvo->Wait(20s), 128 + signal);
        ExpectNoSanitizerReport(*belvo);
        EXPECT_EQ(input.KeysDown(), std::vector<unsigned>{});
        EXPECT_EQ(input.ButtonMask(), 0u);
        EXPECT_EQ(input.KeyboardMap(), keyboardMap);
        // A playback is no recording: nothing is kept.
        EXPECT_TRUE(Kept(InterruptedRecordingKind).empty());
    }
}
