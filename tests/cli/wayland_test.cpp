// belvo-rec on a Wayland desktop, against the tests' own desktop portal on a session bus of
// the test's own: play types and moves through the portal, tells what to do when the
// consent is withheld, and record says it cannot record there.
#include "child_process.h"
#include "fake_portal.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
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
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "NotifyKeyboardKeycode 30 1", "NotifyKeyboardKeycode 30 0",
                         "NotifyPointerMotionAbsolute 40 30 40", "NotifyPointerButton 272 1",
                         "NotifyPointerMotionAbsolute 40 30 40", "NotifyPointerButton 272 0",
                         "Close"}));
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
         "JournalHook cannot be created: the Wayland backend plays back only"},
    };
    Compile("a.rec", "0 WM_KEYDOWN 0x1E41 0x1E 0\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.consent + " " + c.args[0]);
        FakePortal portal({c.consent, "gnome", "1280x720@0,0", -1});
        std::vector<std::string> args = {c.args[0], Path(c.args[1]), "--backend", "wayland"};
        std::string err;
        EXPECT_EQ(Run(args, &err), 1);
        EXPECT_NE(err.find("belvo-rec: " + Path(c.args[1]) + ": " + c.said), std::string::npos)
            << err;
    }
}

} // namespace
