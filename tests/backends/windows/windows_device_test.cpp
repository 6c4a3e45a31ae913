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

// What play --verify and --stop-on-input rely on: the desktop reports each played event,
// marked as the playback's own, as it was played.
TEST_F(WindowsDeviceTest, APlaybacksOwnInputComesBackMarkedAsItsOwnAndAsPlayed) {
    struct Watch final : PlaybackObserver {
        void OnPlayed(const EVENTMSG& event, DWORD) override { played.push_back(event); }
        void OnCaptured(const CapturedInput& input) override {
            if (input.injected)
                echoed.push_back(input.record);
            else
                users.push_back(input.record);
        }
        std::vector<EVENTMSG> played, echoed, users;
    } watch;
    EXPECT_EQ(journal->OwnInputUnseen(), "");
    EXPECT_EQ(journal->UserInputUnseen(), "");
    TheRecorder->Stream.Clear();
    for (const EventRecord& record :
         {EventRecord{WM_MOUSEMOVE, 17, 29, 0, 0}, EventRecord{WM_MOUSEMOVE, 639, 479, 0, 0},
          EventRecord{WM_KEYDOWN, KeyParamL(0x1E, 'A'), 0x1E, 10, 0},
          EventRecord{WM_KEYUP, KeyParamL(0x1E, 'A'), 0x1E, 20, 0},
          EventRecord{WM_RBUTTONDOWN, 100, 50, 30, 0}, EventRecord{WM_RBUTTONUP, 100, 50, 40, 0}})
        TheRecorder->Stream.AppendRecord(record);
    journal->Observe(&watch);
    TheRecorder->Play();
    ASSERT_TRUE(RunUntil([&] { return TheRecorder->State == rsIdle && watch.echoed.size() >= 6; }))
        << watch.echoed.size() << " echoed";
    journal->Observe(nullptr);
    // Keys by their virtual key; a move that only takes the pointer to a button's place is
    // the player's way there.
    const auto fields = [](const std::vector<EVENTMSG>& events) {
        std::vector<Fields> all;
        for (std::size_t i = 0; i < events.size(); ++i) {
            const EVENTMSG& e = events[i];
            const bool key = e.message == WM_KEYDOWN || e.message == WM_KEYUP;
            if (e.message == WM_MOUSEMOVE && i + 1 < events.size() &&
                events[i + 1].message != WM_MOUSEMOVE && events[i + 1].paramL == e.paramL &&
                events[i + 1].paramH == e.paramH)
                continue;
            all.emplace_back(e.message, key ? VirtualKeyOf(e) : e.paramL, key ? 0 : e.paramH);
        }
        return all;
    };
    EXPECT_EQ(fields(watch.echoed), fields(watch.played));
    EXPECT_TRUE(watch.users.empty());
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
