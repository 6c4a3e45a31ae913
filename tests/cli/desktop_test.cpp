// belvo-rec record and play on a real X server (the Xvfb that the test run starts): input
// injected with XTEST from the test is recorded by the program, played back by it, and
// what reaches the server is watched from outside through RECORD.
// GoogleTest before Xlib, whose macros (None) would break it.
#include <gtest/gtest.h>

#include "child_process.h"
#include "input_observer.h"
#include "temporary_folder.h"
#include "test_display.h"
#include "xvfb_server.h"

#include <X11/keysym.h>
#include <signal.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <tuple>

namespace {

using namespace std::chrono_literals;

// What identifies an input event on the server, its time aside.
using Input = std::tuple<int, unsigned, int, int>;

// Keeps each observed event's type, detail and position but drops its time, in the same order, so
// a recording's playback can be compared with what was injected even though every timestamp
// differs.
std::vector<Input> Inputs(const std::vector<Observed>& events) {
    std::vector<Input> inputs;
    for (const Observed& e : events)
        inputs.emplace_back(e.type, e.detail, e.x, e.y);
    return inputs;
}

// The signals that end a command-line program: Ctrl+C (SIGINT), kill (SIGTERM), a closed
// terminal or a dropped ssh session (SIGHUP), Ctrl+\ (SIGQUIT).
const std::pair<int, const char*> TerminationSignals[] = {
    {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGQUIT, "SIGQUIT"}};

// Each test gets its own temporary folder and a TestDisplay on the test run's X server. The
// TestDisplay both injects input and reports the server's state: keys down, button mask and
// keyboard map.
class DesktopTest : public ::testing::Test {
protected:
    // Set before any Start call, so every belvo-rec child inherits it. The vanished-folder test
    // looks for the kept recording under state/belvo in this folder.
    void SetUp() override {
        // Where the program keeps what it cannot write: the test's folder, never the user's.
        setenv("XDG_STATE_HOME", Path("state").c_str(), 1);
    }
    // Later tests do not inherit a state folder that points into this test's temporary folder.
    void TearDown() override { unsetenv("XDG_STATE_HOME"); }

    // Only builds the path; nothing is created. Tests create folders themselves with
    // std::filesystem.
    std::string Path(const std::string& name) const { return folder / name; }

    // The child takes the current environment, which is why StartOn changes DISPLAY around this
    // call and SetUp sets XDG_STATE_HOME before it.
    std::unique_ptr<ChildProcess> Start(const std::vector<std::string>& args) {
        return std::make_unique<ChildProcess>(BELVO_REC_PROGRAM, args);
    }

    // The program on another X server.
    std::unique_ptr<ChildProcess> StartOn(const std::string& display,
                                          const std::vector<std::string>& args) {
        // Copied before it is overwritten so it can be put back.
        const std::string own = std::getenv("DISPLAY");
        setenv("DISPLAY", display.c_str(), 1);
        // The child keeps the DISPLAY it was started with.
        auto started = Start(args);
        // Restored at once, so later Start calls and TestDisplay users stay on the test run's own
        // server.
        setenv("DISPLAY", own.c_str(), 1);
        return started;
    }

    // Writes a recording from its text form with the program's own compile.
    void Compile(const std::string& name, const std::string& text) {
        // The temporary stream is flushed and closed at the end of this statement, before compile
        // reads the file.
        std::ofstream(Path(name + ".txt")) << text;
        // For example, Compile("moves.rec", ...) writes moves.rec.txt and compiles it into
        // moves.rec in the test's folder.
        auto compile = Start({"compile", Path(name + ".txt"), Path(name)});
        // A failing ASSERT in this void helper returns only from Compile; the calling test goes on
        // to its next step.
        ASSERT_EQ(compile->Wait(10s), 0) << compile->Err();
    }

    // Polls the child's stderr in 20 ms steps until it says "recording", the child has exited, or
    // 10 s have passed. Input injected before this returns may not be in the recording.
    void WaitUntilRecording(ChildProcess& record) {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (record.Err().find("recording") == std::string::npos && !record.Ended() &&
               std::chrono::steady_clock::now() < end)
            record.Collect(20ms);
        // Tells which of the three ended the loop; a child that exited or timed out fails here
        // with its stderr shown.
        ASSERT_NE(record.Err().find("recording"), std::string::npos) << record.Err();
    }

    // Keys by their keysyms, as the user's keyboard has them.
    void Key(KeySym keysym, bool down) { input.Key(input.KeycodeOf(keysym), down); }
    // The keycode is looked up in the server's current keyboard map, so the same keysym works
    // whatever the layout assigns.
    void Tap(KeySym keysym) { input.Tap(input.KeycodeOf(keysym)); }

    // Holds every file a test writes, including the state folder that SetUp points XDG_STATE_HOME
    // at.
    TemporaryFolder folder;
    // Injects on the default display with XTEST and reads back what the server holds down.
    TestDisplay input;
};

} // namespace

TEST_F(DesktopTest, InjectedInputIsRecordedAndPlaysBackTheSame) {
    // The pointer starts at 10,10 before recording begins, so the first injected move to 100,200
    // is a real change that the server reports and the recorder takes in.
    input.Move(10, 10);
    input.Sync();
    auto record = Start({"record", Path("macro.rec")});
    // Nothing is injected until the recorder says it is recording, so every later event lands in
    // the file.
    WaitUntilRecording(*record);

    // Created after the recorder started, so it counts only the injected events below.
    InputObserver observer;
    // Sixteen server events follow: 1 move, 2 for a, 1 Shift down, 2 for b, 1 Shift up, 2 for
    // button 1, 1 move, 2 for button 3, 2 for button 4, and 2 for Right.
    input.Move(100, 200);
    Tap(XK_a);
    Key(XK_Shift_L, true);
    Tap(XK_b);
    Key(XK_Shift_L, false);
    input.Button(1, true);
    input.Button(1, false);
    input.Move(300, 400);
    input.Button(3, true);
    input.Button(3, false);
    input.Button(4, true); // wheel up
    input.Button(4, false);
    Tap(XK_Right);
    input.Sync();
    // Everything before Ctrl+Break is in the recording; Ctrl+Break ends it.
    ASSERT_TRUE(observer.PumpUntil([&] { return observer.events.size() == 16; }, 5s));
    // Taken before Ctrl+Break, so the chord stays out of the events the playback is compared
    // against.
    const std::vector<Input> injected = Inputs(observer.events);
    input.TapWithControl(input.KeycodeOf(XK_Pause));
    ASSERT_EQ(record->Wait(10s), 0) << record->Err();
    // 17 recorded events: the wheel's press and release make one wheel event, giving 15 from the
    // 16 observed, plus Control down and Break down from the chord.
    EXPECT_EQ(record->Out(), Path("macro.rec") + ": 17 events\n");

    auto dump = Start({"dump", Path("macro.rec")});
    ASSERT_EQ(dump->Wait(10s), 0);
    // The first line is the move to 100,200 in hex, 0x64 and 0xC8; the rest are dump's comments on
    // the events.
    for (const char* line :
         {"WM_MOUSEMOVE   0x00000064 0x000000C8", "# key A down", "# key Shift down", "# key B up",
          "# left button down at 100,200", "# right button up at 300,400", "# wheel up at 300,400",
          "# key Right down, extended", "# key Control down", "# key Break down, extended"})
        EXPECT_NE(dump->Out().find(line), std::string::npos) << line << " in\n" << dump->Out();

    // Moving away first makes the played move to 100,200 a change the server reports.
    input.Move(20, 20);
    input.Sync();
    // A predicate that never holds simply drains events for 100 ms, so the move to 20,20 is
    // cleared with the rest.
    observer.PumpUntil([&] { return false; }, 100ms);
    observer.events.clear();
    // At ten times the recorded speed.
    auto play = Start({"play", Path("macro.rec"), "--speed", "10"});
    ASSERT_EQ(play->Wait(20s), 0) << play->Err();
    // The playback also sends the recording's own Control and Break down, so it can exceed the
    // injected count; only the first injected.size() events are compared.
    observer.PumpUntil([&] { return observer.events.size() >= injected.size(); }, 2s);
    const std::vector<Input> played = Inputs(observer.events);
    ASSERT_GE(played.size(), injected.size());
    // The iterator offset is signed, hence the cast of the unsigned size.
    EXPECT_EQ(std::vector<Input>(played.begin(), played.begin() + long(injected.size())), injected);
}

// Each replay starts at 50,60 after the previous one ended at 70,80, so every move is a change.
// Three repeats give six MotionNotify events with detail 0.
TEST_F(DesktopTest, RepeatPlaysTheRecordingThatManyTimes) {
    Compile("moves.rec", "0 WM_MOUSEMOVE 50 60 0\n"
                         "100 WM_MOUSEMOVE 70 80 0\n");
    InputObserver observer;
    auto play = Start({"play", Path("moves.rec"), "--repeat", "3", "--speed", "1"});
    ASSERT_EQ(play->Wait(20s), 0) << play->Err();
    observer.PumpUntil([&] { return observer.events.size() >= 6; }, 2s);
    const Input first{MotionNotify, 0, 50, 60}, second{MotionNotify, 0, 70, 80};
    EXPECT_EQ(Inputs(observer.events),
              (std::vector<Input>{first, second, first, second, first, second}));
}
// Each of the four termination signals is sent to its own play while Shift, A and F24 are held.
// Each time, the test checks that everything held is released and the keyboard map is back as
// before.
TEST_F(DesktopTest, ASignalDuringPlayStopsItWithNothingHeld) {
    // F24 has no key in the map: it is typed through a spare keycode, whose empty map must
    // come back.
    Compile("held.rec", "0 WM_MOUSEMOVE 50 50 0\n"
                        "0 WM_KEYDOWN 0x2A10 0x2A 0    # Shift\n"
                        "0 WM_KEYDOWN 0x1E41 0x1E 0    # A\n"
                        "0 WM_KEYDOWN 0x0087 0x00 0    # F24\n"
                        "0 WM_LBUTTONDOWN 50 50 0\n"
                        "30000 WM_LBUTTONUP 50 50 0\n"
                        "30000 WM_KEYUP 0x0087 0x00 0\n"
                        "30000 WM_KEYUP 0x1E41 0x1E 0\n"
                        "30000 WM_KEYUP 0x2A10 0x2A 0\n");
    // Taken before any playback, so it is the map without the spare keycode's temporary F24 entry.
    const std::vector<KeySym> keyboardMap = input.KeyboardMap();
    for (const auto& [signal, name] : TerminationSignals) {
        SCOPED_TRACE(name);
        InputObserver observer;
        auto play = Start({"play", Path("held.rec"), "--repeat", "5"});
        // Five events arrive at time 0: the move, three key presses and the left button press. The
        // releases come only 30 s later, so all four inputs are held at this point.
        ASSERT_TRUE(observer.PumpUntil([&] { return observer.events.size() >= 5; }, 10s));
        // Shift, A and F24.
        EXPECT_EQ(input.KeysDown().size(), 3u);
        play->Signal(signal);
        // Ctrl+C is the user's own cancel; the others come from elsewhere.
        EXPECT_EQ(play->Wait(10s), signal == SIGINT ? 3 : 1);
        EXPECT_EQ(play->Err(),
                  "belvo-rec: " + Path("held.rec") + ": stopped during playback 1 of 5\n");
        EXPECT_EQ(input.KeysDown(), std::vector<unsigned>{});
        EXPECT_EQ(input.ButtonMask(), 0u);
        EXPECT_EQ(input.KeyboardMap(), keyboardMap);
        // No further playback.
        observer.events.clear();
        observer.PumpUntil([&] { return false; }, 300ms);
        for (const Observed& e : observer.events)
            EXPECT_TRUE(e.type == KeyRelease || e.type == ButtonRelease) << e.type;
    }
}

TEST_F(DesktopTest, TheUsersCtrlEscOrCtrlBreakStopsPlayButTheRecordingsOwnChordsDoNot) {
    Compile("chords.rec", "0 WM_KEYDOWN 0x1D11 0x1D 0      # Control\n"
                          "0 WM_KEYDOWN 0x011B 0x01 0      # Escape\n"
                          "0 WM_KEYUP 0x011B 0x01 0\n"
                          "0 WM_KEYDOWN 0x4603 0x8046 0    # Break\n"
                          "0 WM_KEYUP 0x4603 0x8046 0\n"
                          "0 WM_KEYUP 0x1D11 0x1D 0\n");
    // The recording presses Ctrl+Esc and Ctrl+Break itself, twice over. Exit status 0 shows that
    // the program's own chords do not stop it.
    auto chords = Start({"play", Path("chords.rec"), "--repeat", "2"});
    EXPECT_EQ(chords->Wait(20s), 0) << chords->Err();

    Compile("held.rec", "0 WM_KEYDOWN 0x1E41 0x1E 0\n"
                        "30000 WM_KEYUP 0x1E41 0x1E 0\n");
    for (const KeySym chordKey : {XK_Escape, XK_Pause}) {
        SCOPED_TRACE(chordKey == XK_Escape ? "Ctrl+Esc" : "Ctrl+Break");
        InputObserver observer;
        auto play = Start({"play", Path("held.rec"), "--repeat", "3"});
        // Waits for the press of A, then sends the chord while A is still held for its 30 s.
        ASSERT_TRUE(observer.PumpUntil([&] { return !observer.events.empty(); }, 10s));
        input.TapWithControl(input.KeycodeOf(chordKey));
        // Ended by the user's chord, it exits with the same status as Ctrl+C.
        EXPECT_EQ(play->Wait(10s), 3);
        EXPECT_EQ(play->Err(),
                  "belvo-rec: " + Path("held.rec") + ": stopped during playback 1 of 3\n");
        // A, which was held when the chord came, has been released by the program.
        EXPECT_EQ(input.KeysDown(), std::vector<unsigned>{});
    }
}

TEST_F(DesktopTest, RecordEndsOnASignalOrCtrlEscAndKeepsWhatItRecorded) {
    struct Case {
        const char* name;
        std::function<void(ChildProcess&)> end;
    };
    // Five cases in all: Ctrl+Esc here, then one for each termination signal.
    std::vector<Case> cases = {
        {"Ctrl+Esc", [this](ChildProcess&) { input.TapWithControl(input.KeycodeOf(XK_Escape)); }},
    };
    for (const auto& [signal, name] : TerminationSignals)
        cases.push_back({name, [number = signal](ChildProcess& p) { p.Signal(number); }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // For example, the SIGTERM case writes SIGTERM.rec.
        const std::string file = Path(std::string(c.name) + ".rec");
        auto record = Start({"record", file});
        WaitUntilRecording(*record);
        input.Move(123, 45);
        input.Sync();
        c.end(*record);
        // Every way of ending a recording that got events exits with 0 and writes the file.
        ASSERT_EQ(record->Wait(10s), 0) << record->Err();
        std::ifstream in(file, std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        // Each event takes 20 bytes, so a 60-byte file is reported as 3 events.
        EXPECT_EQ(bytes.size() % 20, 0u);
        EXPECT_EQ(record->Out(), file + ": " + std::to_string(bytes.size() / 20) + " events\n");
    }

    // Stopped while it waits to start: nothing is written.
    auto waiting = Start({"record", Path("never.rec"), "--wait", "60.05"});
    const auto end = std::chrono::steady_clock::now() + 10s;
    // The first stderr line is the countdown notice; the signal is sent only after it appears.
    while (waiting->Err().find('\n') == std::string::npos && std::chrono::steady_clock::now() < end)
        waiting->Collect(20ms);
    EXPECT_EQ(waiting->Err(), "belvo-rec: recording starts in 60.05 s\n");
    waiting->Signal(SIGTERM);
    // Stopped in the wait, it exits 1, and the test checks that no file is left behind.
    EXPECT_EQ(waiting->Wait(10s), 1);
    EXPECT_EQ(waiting->Err(),
              "belvo-rec: recording starts in 60.05 s\nbelvo-rec: " + Path("never.rec") +
                  ": stopped before the recording started; nothing written\n");
    EXPECT_FALSE(std::filesystem::exists(Path("never.rec")));
}

TEST_F(DesktopTest, PlayRefusesARecordingWithNothingToPlay) {
    // An empty text and one holding only a partial line both compile, but neither gives play an
    // event.
    for (const char* text : {"", "partial 00 01 02"}) {
        SCOPED_TRACE(text);
        Compile("nothing.rec", text);
        auto play = Start({"play", Path("nothing.rec")});
        EXPECT_EQ(play->Wait(10s), 1);
        EXPECT_EQ(play->Err(),
                  "belvo-rec: " + Path("nothing.rec") + ": Recorder: Nothing to play\n");
    }
}

TEST_F(DesktopTest, RecordWhoseDisplayDiesWritesWhatItRecordedAndSaysSo) {
    // A separate Xvfb server, so it can be killed without taking down the display the other tests
    // use.
    auto server = std::make_unique<XvfbServer>();
    const std::string file = Path("lost.rec");
    auto record = StartOn(server->Name(), {"record", file});
    WaitUntilRecording(*record);
    {
        // Scoped to this block, so these connections are closed before the server is killed.
        InputObserver observer(server->Name());
        TestDisplay there(server->Name());
        there.Move(12, 34);
        there.Tap(there.KeycodeOf(XK_a));
        there.Sync();
        // Sent out through RECORD, to the program as well (a round trip later the server
        // is done sending), and taken in by it before the server goes: what arrives together
        // with the end of the connection may be dropped by the X library.
        ASSERT_TRUE(observer.PumpUntil([&] { return observer.events.size() >= 3; }, 10s));
        // The second round trip follows the observer seeing all three events.
        there.Sync();
        // Waits for the recorder to take in the events before the server goes.
        ASSERT_TRUE(record->WaitUntilIdle(10s));
    }
    server->Kill();
    EXPECT_EQ(record->Wait(10s), 1);
    EXPECT_EQ(record->Err(), "belvo-rec: recording; Ctrl+Break ends it\nbelvo-rec: " + file +
                                 ": the display was lost during the recording; the events "
                                 "recorded until then are written\n");
    // The move and A's press and release.
    EXPECT_EQ(record->Out(), file + ": 3 events\n");
    auto dump = Start({"dump", file});
    ASSERT_EQ(dump->Wait(10s), 0);
    EXPECT_NE(dump->Out().find("# move to 12,34"), std::string::npos) << dump->Out();
    EXPECT_NE(dump->Out().find("# key A up"), std::string::npos) << dump->Out();

    // Gone before anything was recorded: nothing to write.
    server = std::make_unique<XvfbServer>();
    auto early = StartOn(server->Name(), {"record", Path("early.rec")});
    WaitUntilRecording(*early);
    server->Kill();
    EXPECT_EQ(early->Wait(10s), 1);
    EXPECT_EQ(early->Err(),
              "belvo-rec: recording; Ctrl+Break ends it\nbelvo-rec: " + Path("early.rec") +
                  ": the display was lost before anything was recorded; nothing "
                  "written\n");
    // Lost with no event taken, nothing is written and the exit status is 1.
    EXPECT_FALSE(std::filesystem::exists(Path("early.rec")));
}

TEST_F(DesktopTest, RecordWhoseFolderVanishesKeepsTheRecordingInTheStateFolder) {
    std::filesystem::create_directory(Path("gone"));
    const std::string file = Path("gone/macro.rec");
    auto record = Start({"record", file});
    WaitUntilRecording(*record);
    input.Move(56, 78);
    input.Sync();
    // Removed while recording, so the file cannot be created when Ctrl+Break ends it.
    std::filesystem::remove_all(Path("gone"));
    input.TapWithControl(input.KeycodeOf(XK_Pause));
    EXPECT_EQ(record->Wait(10s), 1);
    EXPECT_EQ(record->Out(), "");

    // One line, after the one that said the recording runs, that says why and where.
    const std::string said = record->Err();
    const std::string failed = "belvo-rec: Cannot create file " + file;
    const std::string keptIn = "; the recording is kept in ";
    // Start of the second stderr line, just past the first newline.
    const std::size_t line = said.find('\n') + 1;
    EXPECT_EQ(said.substr(line, failed.size()), failed) << said;
    const std::size_t kept = said.find(keptIn, line);
    ASSERT_NE(kept, std::string::npos) << said;
    // The kept path runs from after keptIn up to the final newline, hence size() - 1.
    const std::string keptFile =
        said.substr(kept + keptIn.size(), said.size() - 1 - kept - keptIn.size());
    EXPECT_EQ(keptFile.rfind(Path("state/belvo/belvo-rec-"), 0), 0u) << said;
    // No newline until the very end, so the second line is the last one.
    EXPECT_EQ(said.find('\n', line), said.size() - 1) << said;

    // The state folder is readable by its owner only, and the kept recording likewise.
    EXPECT_EQ(FileMode(Path("state/belvo")), 0700u);
    EXPECT_EQ(FileMode(keptFile), 0600u);
    auto dump = Start({"dump", keptFile});
    ASSERT_EQ(dump->Wait(10s), 0);
    EXPECT_NE(dump->Out().find("# move to 56,78"), std::string::npos) << dump->Out();
    // The Break press that ended the recording is in it.
    EXPECT_NE(dump->Out().find("# key Break down"), std::string::npos) << dump->Out();
}

TEST_F(DesktopTest, ARecordingThatGotNoEventWritesNothing) {
    Compile("kept.rec", "0 WM_MOUSEMOVE 1 2 0\n");
    // The compiled bytes, to show later that nothing overwrote kept.rec.
    const std::string keptBytes = [this] {
        std::ifstream in(Path("kept.rec"), std::ios::binary);
        return std::string{std::istreambuf_iterator<char>(in), {}};
    }();
    struct Case {
        const char* name;
        std::string file;
        std::function<void(ChildProcess&)> end;
    };
    const Case cases[] = {
        {"a signal at once over a file", Path("kept.rec"),
         [](ChildProcess& p) { p.Signal(SIGTERM); }},
        {"a signal at once, no file yet", Path("new.rec"),
         [](ChildProcess& p) { p.Signal(SIGHUP); }},
        // Control was down before the recording began, so the chord brings no event.
        {"Ctrl+Esc at once over a file", Path("kept.rec"),
         [this](ChildProcess&) {
             // Only Escape is tapped; Control is already down.
             Tap(XK_Escape);
             input.Sync();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Chord cases are told apart by "Ctrl" in their name.
        const bool chord = std::string(c.name).find("Ctrl") != std::string::npos;
        if (chord) {
            // Pressed and synced before the recorder starts, so its press is not recorded.
            Key(XK_Control_L, true);
            input.Sync();
        }
        auto record = Start({"record", c.file});
        WaitUntilRecording(*record);
        c.end(*record);
        EXPECT_EQ(record->Wait(10s), 1);
        // Released after the recorder has exited, so the release is not recorded either.
        if (chord)
            Key(XK_Control_L, false);
        EXPECT_EQ(record->Err(), "belvo-rec: recording; Ctrl+Break ends it\nbelvo-rec: " + c.file +
                                     ": nothing was recorded; nothing written\n");
        EXPECT_EQ(record->Out(), "");
    }
    std::ifstream in(Path("kept.rec"), std::ios::binary);
    // Both cases over kept.rec leave its bytes as they were.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), keptBytes);
    EXPECT_FALSE(std::filesystem::exists(Path("new.rec")));
}

TEST_F(DesktopTest, PlayEndsWithATimingReceiptMeasuredAtTheServersEventTimes) {
    Compile("moves.rec", "0 WM_MOUSEMOVE 50 60 0\n"
                         "150 WM_MOUSEMOVE 70 80 0\n"
                         "1234 WM_KEYDOWN 0x1E41 0x1E 0\n"
                         "1250 WM_KEYUP 0x1E41 0x1E 0\n");
    // The recorder's schedule: whole tenths of a second; --exact: the recorded milliseconds.
    auto play = Start({"play", Path("moves.rec"), "--repeat", "2", "--speed", "10", "--receipt"});
    // Recorded times 0, 150, 1234 and 1250 ms at speed 10. On the tenths schedule, 1.2 s gives 120
    // ms per playback and 240 ms for two; with --exact, 1250 / 10 gives 125 ms.
    ASSERT_EQ(play->Wait(20s), 0) << play->Err();
    // regex_match must cover the whole output, so each line and its newline are spelled out and
    // the parentheses are escaped.
    const std::string each = " events in [0-9]+ ms \\(expected 120 ms\\), lag p50 -?[0-9]+ ms, "
                             "p99 -?[0-9]+ ms, max -?[0-9]+ ms, measured at the desktop's event "
                             "times\n";
    EXPECT_TRUE(std::regex_match(play->Out(), std::regex("playback 1 of 2: 4" + each +
                                                         "playback 2 of 2: 4" + each +
                                                         "total: 8 events in [0-9]+ ms "
                                                         "\\(expected 240 ms\\), .*\n")))
        << play->Out();

    // A single playback with --json prints one total object with "of":1.
    auto exact = Start({"play", Path("moves.rec"), "--speed", "10", "--exact", "--json"});
    ASSERT_EQ(exact->Wait(20s), 0) << exact->Err();
    EXPECT_TRUE(std::regex_match(exact->Out(),
                                 std::regex("\\{\"playback\":\"total\",\"of\":1,\"events\":4,"
                                            "\"took_ms\":[0-9]+,\"expected_ms\":125,\"lag_ms\":"
                                            "\\{\"p50\":-?[0-9]+,\"p99\":-?[0-9]+,\"max\":-?[0-9]+"
                                            "\\},\"lag_measured_at\":\"desktop\"\\}\n")))
        << exact->Out();
}

TEST_F(DesktopTest, VerifyReportsWhatTheServerDidNotReceiveAsPlayed) {
    // The screen is 1280x1024: a move beyond it stops at its edge. Virtual key 0xE8 has no
    // key on any keyboard, so nothing reaches the server for it.
    Compile("faulty.rec", "0 WM_MOUSEMOVE 50 60 0\n"
                          "0 WM_KEYDOWN 0x1E41 0x1E 0\n"
                          "0 WM_KEYUP 0x1E41 0x1E 0\n"
                          "0 WM_MOUSEMOVE 5000 300 0\n"
                          "0 WM_KEYDOWN 0x00E8 0x00 0\n"
                          "0 WM_LBUTTONDOWN 100 100 0\n"
                          "0 WM_LBUTTONUP 100 100 0\n");
    auto play = Start({"play", Path("faulty.rec"), "--verify", "--late", "60000"});
    // Exit status 5 when verify finds differences.
    EXPECT_EQ(play->Wait(20s), 5);
    EXPECT_EQ(play->Err(), "belvo-rec: " + Path("faulty.rec") + ": verify found 2 differences\n");
    const std::string out = play->Out();
    // The move to 5000 is clamped to 1279, the last column of a 1280-wide screen. The y of 300 is
    // inside the screen and arrives as it was.
    EXPECT_NE(out.find("verify: playback 1, record 4 (move to 5000,300): arrived changed: "
                       "position 1279,300\n"),
              std::string::npos)
        << out;
    // Record 5 is the press of virtual key 0xE8.
    EXPECT_NE(out.find("verify: playback 1, record 5 (key VK 0xE8 down): did not arrive\n"),
              std::string::npos)
        << out;
    // Both differing records still count among the seven played.
    EXPECT_NE(out.find("total: 7 events"), std::string::npos) << out;

    // The repeated move, the Shifted key, the right click and a wheel event with zero data must
    // all verify with no difference.
    Compile("good.rec", "0 WM_MOUSEMOVE 50 60 0\n"
                        "0 WM_MOUSEMOVE 50 60 0\n"
                        "10 WM_KEYDOWN 0x2A10 0x2A 0\n"
                        "10 WM_KEYDOWN 0x1E41 0x1E 0\n"
                        "20 WM_KEYUP 0x1E41 0x1E 0\n"
                        "20 WM_KEYUP 0x2A10 0x2A 0\n"
                        "30 WM_RBUTTONDOWN 300 200 0\n"
                        "40 WM_RBUTTONUP 300 200 0\n"
                        "50 WM_MOUSEWHEEL 300 200 0\n");
    // Exit status 0 and "differences":0 mark a playback where every record arrived as played.
    auto good = Start({"play", Path("good.rec"), "--verify", "--late", "60000", "--json"});
    EXPECT_EQ(good->Wait(20s), 0) << good->Err() << good->Out();
    EXPECT_NE(good->Out().find("\"differences\":0}"), std::string::npos) << good->Out();
}

TEST_F(DesktopTest, StopOnInputEndsPlayWhenTheUserTakesOverButNotForItsOwnInput) {
    // Its own moves (one beyond the screen's edge), clicks and keys are no user's.
    Compile("own.rec", "0 WM_MOUSEMOVE 50 60 0\n"
                       "0 WM_MOUSEMOVE 5000 5000 0\n"
                       "0 WM_LBUTTONDOWN 200 200 0\n"
                       "0 WM_LBUTTONUP 200 200 0\n"
                       "0 WM_KEYDOWN 0x1E41 0x1E 0\n"
                       "0 WM_KEYUP 0x1E41 0x1E 0\n"
                       "100 WM_MOUSEMOVE 400 400 0\n");
    // Its own moves, clicks and keys do not count as the user's, so all three playbacks finish and
    // it exits with 0.
    auto own = Start({"play", Path("own.rec"), "--stop-on-input", "--repeat", "3"});
    EXPECT_EQ(own->Wait(20s), 0) << own->Err();

    Compile("held.rec", "0 WM_MOUSEMOVE 500 500 0\n"
                        "0 WM_KEYDOWN 0x1E41 0x1E 0\n"
                        "30000 WM_KEYUP 0x1E41 0x1E 0\n");
    struct Takeover {
        const char* name;
        std::function<void()> act;
        std::string what;
    };
    const std::vector<Takeover> takeovers = {
        {"key", [this] { Tap(XK_b); }, "the user pressed key B"},
        {"button", [this] { input.Click(3); }, "the user pressed the right button"},
        {"move",
         [this] {
             // 3 pixels from the played 500,500 does not stop play. The move to 520, 20 pixels
             // away, does.
             input.Move(503, 500); // within the default 8 pixels
             input.Move(520, 500);
         },
         "the user moved the pointer to 520,500"},
    };
    for (const Takeover& takeover : takeovers) {
        SCOPED_TRACE(takeover.name);
        InputObserver observer;
        auto play = Start({"play", Path("held.rec"), "--stop-on-input", "--repeat", "2"});
        // The move to 500,500 and the press of A. A stays held for 30 s, so the takeover comes
        // mid-playback.
        ASSERT_TRUE(observer.PumpUntil([&] { return observer.events.size() >= 2; }, 10s));
        takeover.act();
        input.Sync();
        // A user takeover exits with 4, and stderr names what the user did.
        EXPECT_EQ(play->Wait(10s), 4);
        EXPECT_EQ(play->Err(), "belvo-rec: " + Path("held.rec") +
                                   ": stopped during playback 1 of 2: " + takeover.what + "\n");
        // The held A has been released.
        EXPECT_EQ(input.KeysDown(), std::vector<unsigned>{});
    }
}
