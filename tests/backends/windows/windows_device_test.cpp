// The Windows desktop through the low-level hooks and SendInput, run under Wine: the user's
// input (made from a thread of the test's own, as another program would) is recorded as the
// journal's records; a playback moves the pointer and presses keys, recognises its own input
// so that its Ctrl+Esc does not cancel it, and lets go of what it holds when stopped.
#include "backends/windows/windows_input_device.h"
#include "engine/recorder.h"
#include "journal/event_vocabulary.h"
#include "journal/journal_emulation.h"
#include "system/windows/windows_event_loop.h"
#include "test_recorder.h"
#include "user_input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <tuple>
#include <vector>

namespace {

using Fields = std::tuple<UINT, UINT, UINT>; // message, paramL, paramH

class WindowsDeviceTest : public ::testing::Test {
public:
    void SetUp() override {
        RenewRecorder();
        journal =
            std::make_unique<JournalEmulation>(loop, std::make_unique<WindowsInputDevice>(loop));
        SetJournalBackend(journal.get());
        SetAppMessageSink([this](UINT message) {
            messages.push_back(message);
            TheRecorder->Stop();
        });
    }
    void TearDown() override {
        QuietRecorder();
        SetAppMessageSink(nullptr);
        journal.reset();
    }

    // Runs the loop until `done` holds, for at most 20 s.
    template <typename Done> bool RunUntil(Done&& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < end) {
            const std::unique_ptr<EventLoop::Timer> turn = loop.MakeTimer([this] { loop.Quit(0); });
            if (!turn->Start(10))
                return false;
            loop.Run();
        }
        return done();
    }

    WindowsEventLoop loop;
    std::unique_ptr<JournalEmulation> journal;
    std::vector<UINT> messages;
};

TEST_F(WindowsDeviceTest, TheUsersInputBecomesRecords) {
    TheRecorder->Record(false);
    // The hooks are called in this thread while its loop takes its messages: the user's
    // input is made meanwhile, from another.
    std::thread user([] {
        UserInput::MoveTo(100, 200);
        UserInput::LeftButton(true);
        UserInput::LeftButton(false);
        UserInput::Key('A', 0x1E, true);
        UserInput::Key('A', 0x1E, false);
    });
    const bool arrived =
        RunUntil([] { return TheRecorder->Stream.Size() >= 5 * sizeof(EventRecord); });
    user.join();
    ASSERT_TRUE(arrived);
    TheRecorder->Stop();
    std::vector<Fields> recorded;
    for (const EventRecord& record : RecorderRecords())
        recorded.emplace_back(record.message, record.paramL, record.paramH);
    EXPECT_EQ(recorded, (std::vector<Fields>{{WM_MOUSEMOVE, 100, 200},
                                             {WM_LBUTTONDOWN, 100, 200},
                                             {WM_LBUTTONUP, 100, 200},
                                             {WM_KEYDOWN, KeyParamL(0x1E, 'A'), 0x1E},
                                             {WM_KEYUP, KeyParamL(0x1E, 'A'), 0x1E}}));
    EXPECT_TRUE(messages.empty());
}

TEST_F(WindowsDeviceTest, APlaybackMovesAndTypesAndItsOwnCtrlEscDoesNotCancelIt) {
    TheRecorder->Stream.Clear();
    for (const EventRecord& record :
         {EventRecord{WM_MOUSEMOVE, 321, 123, 0, 0},
          EventRecord{WM_KEYDOWN, KeyParamL(0x1D, VK_CONTROL), 0x1D, 0, 0},
          EventRecord{WM_KEYDOWN, KeyParamL(0x01, VK_ESCAPE), 0x01, 0, 0},
          EventRecord{WM_KEYUP, KeyParamL(0x01, VK_ESCAPE), 0x01, 0, 0},
          EventRecord{WM_KEYUP, KeyParamL(0x1D, VK_CONTROL), 0x1D, 0, 0},
          EventRecord{WM_MOUSEMOVE, 300, 100, 200, 0}})
        TheRecorder->Stream.AppendRecord(record);
    TheRecorder->Play();
    ASSERT_TRUE(RunUntil([] { return TheRecorder->State == rsIdle; }));
    EXPECT_TRUE(messages.empty());
    int x = 0;
    int y = 0;
    UserInput::PointerAt(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(300, 100));
}

TEST_F(WindowsDeviceTest, WhatAPlaybackHoldsGoesUpWhenItIsStopped) {
    TheRecorder->Stream.Clear();
    TheRecorder->Stream.AppendRecord(
        EventRecord{WM_KEYDOWN, KeyParamL(0x2A, VK_SHIFT), 0x2A, 0, 0});
    TheRecorder->Stream.AppendRecord(
        EventRecord{WM_KEYUP, KeyParamL(0x2A, VK_SHIFT), 0x2A, 60000, 0});
    TheRecorder->Play();
    ASSERT_TRUE(RunUntil([] { return UserInput::KeyDown(VK_SHIFT); }));
    TheRecorder->Stop();
    EXPECT_FALSE(UserInput::KeyDown(VK_SHIFT));
}

} // namespace
