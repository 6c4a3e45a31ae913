// belvo-rec play on a real Wayland compositor (with-kwin.sh): the keys, moves, clicks and
// wheel steps of a recording reach a native Wayland client, exactly and in order, through
// the desktop portal.
#include "child_process.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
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

    int Run(const std::vector<std::string>& args, std::string* err) {
        ChildProcess program(BELVO_REC_PROGRAM, args);
        const int status = program.Wait(120s);
        *err = program.Err();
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
    std::ofstream(Path("input.txt")) << "0 WM_KEYDOWN 0x1E41 0x1E 0\n" // a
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
                                        "700 WM_MOUSEWHEEL 500 300 0xBE1F0001\n"  // up
                                        "750 WM_MOUSEWHEEL 500 300 0xBE1F0002\n"; // down
    std::string err;
    ASSERT_EQ(Run({"compile", Path("input.txt"), Path("input.rec")}, &err), 0) << err;
    ASSERT_EQ(Run({"play", Path("input.rec"), "--backend", "wayland"}, &err), 0) << err;

    // Key codes are evdev's, texts hex bytes, a wheel notch 120; the window covers the screen
    // from 0,0.
    const std::vector<std::string> expected = {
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
        "motion 500 300",
        "wheel 0 120",
        "wheel 0 -120",
    };
    EXPECT_EQ(ClientLog(expected.size()), expected) << client->Err();
}

} // namespace
