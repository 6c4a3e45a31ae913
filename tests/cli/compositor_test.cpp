// belvo-rec play on a real Wayland compositor (with-kwin.sh): the keys, moves, clicks and
// wheel steps of a recording reach a native Wayland client, exactly and in order, through
// the desktop portal.
#include "child_process.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

std::vector<std::string> LinesOf(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// The playback's warm-up (a Shift press and release, a pointer move there and back) reaches
// the client too, before what the recording holds.
std::vector<std::string> WithoutWarmUp(std::vector<std::string> lines) {
    auto first = lines.begin();
    while (first != lines.end() && (*first == "key press 42 -" || *first == "key release 42 -" ||
                                    first->rfind("motion ", 0) == 0))
        ++first;
    lines.erase(lines.begin(), first);
    return lines;
}

// What the tests play: keys (an extended one, a shifted letter), a move, clicks of two
// buttons and a wheel notch each way.
const char* const Played = "0 WM_KEYDOWN 0x1E41 0x1E 0\n" // a
                           "50 WM_KEYUP 0x1E41 0x1E 0\n"
                           "100 WM_KEYDOWN 0x2A10 0x2A 0\n" // left Shift
                           "150 WM_KEYDOWN 0x3042 0x30 0\n" // B
                           "200 WM_KEYUP 0x3042 0x30 0\n"
                           "250 WM_KEYUP 0x2A10 0x2A 0\n"
                           "300 WM_KEYDOWN 0x4D27 0x804D 0\n" // Right arrow
                           "350 WM_KEYUP 0x4D27 0x804D 0\n"
                           "400 WM_MOUSEMOVE 100 200 0\n"
                           "500 WM_LBUTTONDOWN 300 400 0\n"
                           "550 WM_LBUTTONUP 300 400 0\n"
                           "600 WM_RBUTTONDOWN 310 410 0\n"
                           "650 WM_RBUTTONUP 310 410 0\n"
                           "700 WM_MOUSEWHEEL 200 600 0xBE1F0001\n"  // up
                           "750 WM_MOUSEWHEEL 200 600 0xBE1F0002\n"; // down

// Key codes are evdev's, texts hex bytes, a wheel notch 120; the window covers the screen
// from 0,0.
const std::vector<std::string> Received = {
    "key press 30 61",
    "key release 30 61",
    "key press 42 -",
    "key press 48 42",
    "key release 48 42",
    "key release 42 -",
    "key press 106 -",
    "key release 106 -",
    "motion 100 200",
    "motion 300 400",
    "button press 1 300 400",
    "button release 1 300 400",
    "motion 310 410",
    "button press 2 310 410",
    "button release 2 310 410",
    "motion 200 600",
    "wheel 0 120",
    "wheel 0 -120",
};

class CompositorTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return folder / name; }

    // Starts the logging client and waits until its full-screen window has the focus.
    std::unique_ptr<ChildProcess> StartClient() {
        auto client = std::make_unique<ChildProcess>(BELVO_WAYLAND_INPUT_LOGGER,
                                                     std::vector<std::string>{Path("client.log")});
        const auto deadline = Clock::now() + 60s;
        while (client->Out().find("ready") == std::string::npos && !client->Ended() &&
               Clock::now() < deadline)
            client->Collect(100ms);
        EXPECT_NE(client->Out().find("ready"), std::string::npos) << client->Err();
        return client;
    }

    // Runs a program to its end; belvo-rec unless another is named.
    int Run(const std::vector<std::string>& args, std::string* err,
            const std::string& program = BELVO_REC_PROGRAM, std::string* out = nullptr) {
        ChildProcess child(program, args);
        const int status = child.Wait(120s);
        *err = child.Err();
        if (out)
            *out = child.Out();
        return status;
    }

    // The client's log once it holds `count` lines after the warm-up, or after a minute.
    std::vector<std::string> ClientLog(std::size_t count) {
        const auto deadline = Clock::now() + 60s;
        std::vector<std::string> lines = WithoutWarmUp(LinesOf(Path("client.log")));
        while (lines.size() < count && Clock::now() < deadline) {
            std::this_thread::sleep_for(100ms);
            lines = WithoutWarmUp(LinesOf(Path("client.log")));
        }
        return lines;
    }

    TemporaryFolder folder;
};

TEST_F(CompositorTest, PlayTypesMovesClicksAndScrollsIntoANativeClient) {
    std::unique_ptr<ChildProcess> client = StartClient();
    ASSERT_FALSE(HasFailure());
    std::ofstream(Path("input.txt")) << Played;
    std::string err;
    ASSERT_EQ(Run({"compile", Path("input.txt"), Path("input.rec")}, &err), 0) << err;
    ASSERT_EQ(Run({"play", Path("input.rec"), "--backend", "wayland"}, &err), 0) << err;

    EXPECT_EQ(ClientLog(Received.size()), Received) << client->Err();
}

// The window program runs on XWayland; its Çalıştır (F9) plays through the portal too. The
// recording is the one it loads at its start, kept as if a fault had interrupted it; it first
// clicks the client, which is behind Belvo's windows, to give it the keyboard.
TEST_F(CompositorTest, TheWindowsPlayButtonDrivesANativeClient) {
    std::unique_ptr<ChildProcess> client = StartClient();
    ASSERT_FALSE(HasFailure());
    std::ofstream(Path("input.txt")) << "0 WM_LBUTTONDOWN 1200 700 0\n"
                                        "0 WM_LBUTTONUP 1200 700 0\n"
                                     << Played;
    std::filesystem::create_directories(Path("state/belvo"));
    std::filesystem::permissions(Path("state/belvo"), std::filesystem::perms::owner_all);
    std::string err;
    ASSERT_EQ(
        Run({"compile", Path("input.txt"), Path("state/belvo/interrupted-20260101-000000-1.rec")},
            &err),
        0)
        << err;

    setenv("XDG_STATE_HOME", Path("state").c_str(), 1);
    setenv("BELVO_BACKEND", "wayland", 1);
    const std::string wayland = std::getenv("QT_QPA_PLATFORM");
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    ChildProcess belvo(BELVO_PROGRAM, {});
    setenv("QT_QPA_PLATFORM", wayland.c_str(), 1);
    unsetenv("BELVO_BACKEND");
    unsetenv("XDG_STATE_HOME");

    const auto xdotool = [&](const std::vector<std::string>& args, std::string* out = nullptr) {
        return Run(args, &err, "/usr/bin/xdotool", out);
    };
    // The user first closes the notice of the loaded recording with Enter: it takes the
    // focus whenever the desktop maps it, which may be after Belvo's window was activated.
    std::string notice;
    ASSERT_EQ(xdotool({"search", "--sync", "--name", "^Belvo$"}, &notice), 0) << err;
    notice = notice.substr(0, notice.find('\n'));
    ASSERT_EQ(xdotool({"windowactivate", "--sync", notice}), 0) << err;
    ASSERT_EQ(xdotool({"key", "Return"}), 0) << err;
    const auto noticeShown = [&] {
        return xdotool({"search", "--onlyvisible", "--name", "^Belvo$"}) == 0;
    };
    const auto deadline = Clock::now() + 60s;
    while (noticeShown() && Clock::now() < deadline)
        std::this_thread::sleep_for(100ms);
    ASSERT_FALSE(noticeShown()) << "Enter did not close the notice";

    std::string window;
    ASSERT_EQ(xdotool({"search", "--sync", "--name", "B e k l i y o r"}, &window), 0) << err;
    window = window.substr(0, window.find('\n'));
    // Belvo's window away from where the recording points.
    ASSERT_EQ(xdotool({"windowmove", "--sync", window, "700", "500"}), 0) << err;
    ASSERT_EQ(xdotool({"windowactivate", "--sync", window}), 0) << err;
    ASSERT_EQ(xdotool({"key", "F9"}), 0) << err;

    std::vector<std::string> expected = {"button press 1 1200 700", "button release 1 1200 700"};
    expected.insert(expected.end(), Received.begin(), Received.end());
    belvo.Collect(0ms);
    EXPECT_EQ(ClientLog(expected.size()), expected) << belvo.Err();
}

} // namespace
