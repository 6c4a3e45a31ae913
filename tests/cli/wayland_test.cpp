// belvo-rec on a Wayland desktop, against the tests' own desktop portal on a session bus of
// the test's own: play types and moves through the portal, tells what to do when the
// consent is withheld, and record says it cannot record there.
#include "child_process.h"
#include "fake_portal.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <linux/input.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

class WaylandCliTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder / name; }

    int Run(const std::vector<std::string>& args, std::string* err = nullptr) {
        ChildProcess program(BELVO_REC_PROGRAM, args);
        const int status = program.Wait(60s);
        if (err)
            *err = program.Err();
        return status;
    }

    void Compile(const std::string& name, const std::string& text) {
        std::ofstream(Path(name + ".txt")) << text;
        ASSERT_EQ(Run({"compile", Path(name + ".txt"), Path(name)}), 0);
    }

    TemporaryFolder folder;
};

TEST_F(WaylandCliTest, PlayDrivesTheDesktopThroughThePortal) {
    FakePortal portal({});
    Compile("a.rec", "0 WM_KEYDOWN 0x1E41 0x1E 0\n"
                     "100 WM_KEYUP 0x1E41 0x1E 0\n"
                     "200 WM_LBUTTONDOWN 30 40 0\n"
                     "300 WM_LBUTTONUP 30 40 0\n");
    std::string err;
    ASSERT_EQ(Run({"play", Path("a.rec"), "--backend", "wayland"}, &err), 0) << err;
    std::vector<std::string> calls = portal.Calls();
    ASSERT_GE(calls.size(), 7u);
    calls.erase(calls.begin(), calls.end() - 7);
    // The session ends with the program.
    EXPECT_EQ(calls,
              (std::vector<std::string>{
                  "NotifyKeyboardKeycode 30 1", "NotifyKeyboardKeycode 30 0",
                  "NotifyPointerMotionAbsolute 40 30 40", "NotifyPointerButton 272 1",
                  "NotifyPointerMotionAbsolute 40 30 40", "NotifyPointerButton 272 0", "Close"}));
}

TEST_F(WaylandCliTest, WhatCannotBeDoneSaysWhatToDoInstead) {
    struct Case {
        std::string consent;
        std::vector<std::string> args;
        std::string said;
    };
    const Case cases[] = {
        {"cancelled",
         {"play", "a.rec"},
         "Playback hook cannot be created: the request to control the desktop was cancelled"},
        {"refused",
         {"play", "a.rec"},
         "Playback hook cannot be created: the desktop refused control of its keyboard and "
         "pointer"},
        {"granted",
         {"record", "b.rec"},
         "JournalHook cannot be created: cannot read the input devices (/nonexistent/event0: "
         "No such file or directory): recording on Wayland reads them, which needs membership "
         "of the input group"},
    };
    Compile("a.rec", "0 WM_KEYDOWN 0x1E41 0x1E 0\n");
    setenv("BELVO_INPUT_DEVICES", "/nonexistent/event0", 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.consent + " " + c.args[0]);
        FakePortal portal({c.consent, "gnome", "1280x720@0,0", -1});
        std::vector<std::string> args = {c.args[0], Path(c.args[1]), "--backend", "wayland"};
        std::string err;
        EXPECT_EQ(Run(args, &err), 1);
        EXPECT_NE(err.find("belvo-rec: " + Path(c.args[1]) + ": " + c.said), std::string::npos)
            << err;
        // Said first, before anything is tried.
        EXPECT_EQ(err.find("belvo-rec: the input devices cannot be read (/nonexistent/event0: No "
                           "such file or directory): nothing can be recorded, and a playback "
                           "stops only by Ctrl+Esc or Ctrl+Break in Belvo's own window, or by "
                           "Ctrl+C in a terminal"),
                  0u)
            << err;
    }
    unsetenv("BELVO_INPUT_DEVICES");
}

TEST_F(WaylandCliTest, WhatNoWaylandDesktopCanOfferIsRefusedBeforeAnythingPlays) {
    FakePortal portal({});
    Compile("a.rec", "0 WM_KEYDOWN 0x1E41 0x1E 0\n");
    setenv("BELVO_INPUT_DEVICES", "/nonexistent/event0", 1);
    struct Case {
        const char* option;
        std::string said;
    };
    for (const Case& c :
         {Case{"--verify", "on Wayland nothing can observe the input that the desktop portal "
                           "plays"},
          Case{"--stop-on-input", "the input devices cannot be read (/nonexistent/event0: No "
                                  "such file or directory); membership of the input group"}}) {
        SCOPED_TRACE(c.option);
        std::string err;
        EXPECT_EQ(Run({"play", Path("a.rec"), c.option, "--backend", "wayland"}, &err), 2);
        EXPECT_NE(err.find("belvo-rec: play: " + std::string(c.option) +
                           " is not available here: " + c.said),
                  std::string::npos)
            << err;
    }
    unsetenv("BELVO_INPUT_DEVICES");
    // Nothing was asked of the desktop.
    EXPECT_EQ(portal.Calls(), std::vector<std::string>{});
}

TEST_F(WaylandCliTest, RecordReadsTheInputDevicesUntilCtrlBreak) {
    const std::string device = Path("keyboard");
    ASSERT_EQ(mkfifo(device.c_str(), 0600), 0);
    // Held open for writing, so that the device never reads as unplugged.
    const int feed = open(device.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(feed, 0);
    setenv("BELVO_INPUT_DEVICES", device.c_str(), 1);
    setenv("XKB_DEFAULT_LAYOUT", "us", 1);
    ChildProcess record(BELVO_REC_PROGRAM, {"record", Path("out.rec"), "--backend", "wayland"});
    unsetenv("BELVO_INPUT_DEVICES");
    unsetenv("XKB_DEFAULT_LAYOUT");
    const auto end = std::chrono::steady_clock::now() + 30s;
    while (record.Err().find("recording;") == std::string::npos && !record.Ended() &&
           std::chrono::steady_clock::now() < end)
        record.Collect(20ms);
    std::vector<input_event> typed;
    for (const auto& [code, value] : std::vector<std::pair<unsigned short, int>>{
             {KEY_A, 1}, {KEY_A, 0}, {KEY_LEFTCTRL, 1}, {KEY_PAUSE, 1}}) {
        // Stamped as the kernel stamps a device set to the monotonic clock.
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC, &now);
        input_event event{};
        event.input_event_sec = now.tv_sec;
        event.input_event_usec = now.tv_nsec / 1000;
        event.type = EV_KEY;
        event.code = code;
        event.value = value;
        typed.push_back(event);
    }
    const auto bytes = static_cast<ssize_t>(typed.size() * sizeof(input_event));
    ASSERT_EQ(write(feed, typed.data(), static_cast<std::size_t>(bytes)), bytes);
    EXPECT_EQ(record.Wait(30s), 0) << record.Err();
    close(feed);
    EXPECT_EQ(record.Out(), Path("out.rec") + ": 4 events\n");
    EXPECT_NE(record.Err().find("belvo-rec: on Wayland, recorded pointer positions are rebuilt"),
              std::string::npos)
        << record.Err();
    std::string err;
    ChildProcess dump(BELVO_REC_PROGRAM, {"dump", Path("out.rec")});
    ASSERT_EQ(dump.Wait(30s), 0);
    // Made after the start: no time wrapped round below zero to a ten-digit one.
    EXPECT_NE(dump.Out().find("WM_KEYDOWN     0x00001E41 0x0000001E"), std::string::npos)
        << dump.Out();
    EXPECT_NE(dump.Out().find("WM_KEYDOWN     0x00004603 0x00008046"), std::string::npos)
        << dump.Out();
    EXPECT_EQ(dump.Out().find("\n4"), std::string::npos) << dump.Out();
}

} // namespace
