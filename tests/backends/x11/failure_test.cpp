// The backend on X servers that go wrong: none at all, one without RECORD and XTEST, one that
// dies in the middle of a recording or a playback; and on a system that refuses the
// playback its timer.
#include "journal_fixture.h"

#include "raised_text.h"
#include "xvfb_server.h"

#include <functional>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

LRESULT IgnoreHook(int, WPARAM, LPARAM) {
    return 0;
}

} // namespace

TEST_F(X11JournalTest, NoHookWithoutTheDisplayOrItsRecordAndTestExtensions) {
    // No server listens there: the numbers Xvfb picks for itself start from 0.
    const std::string nowhere = ":59999";
    // Xvfb switches RECORD and XTEST on and off together.
    XvfbServer bare({"-extension", "RECORD"});
    for (const std::string& name : {nowhere, bare.Name()}) {
        SCOPED_TRACE(name);
        X11TestJournal journalThere(name);
        SetJournalBackend(&journalThere.emulation);
        EXPECT_EQ(SetWindowsHookExA(WH_JOURNALRECORD, IgnoreHook, HInstance(), 0), nullptr);
        EXPECT_EQ(SetWindowsHookExA(WH_JOURNALPLAYBACK, IgnoreHook, HInstance(), 0), nullptr);
        EXPECT_EQ(RaisedText([&] { recorder().Record(false); }), "JournalHook cannot be created");
        Load({KeyRecord(WM_KEYDOWN, 'A', 0x1E)});
        EXPECT_EQ(RaisedText([&] { recorder().Play(); }), "Playback hook cannot be created");
        EXPECT_EQ(recorder().State, rsIdle);
    }
    EXPECT_TRUE(changes.empty());
}

TEST_F(X11JournalTest, ADisplayThatDiesTakesTheHooksAndLeavesTheRecording) {
    struct Case {
        const char* name;
        bool recording;
        std::function<void(X11JournalTest&, TestDisplay&)> start;
    };
    const Case cases[] = {
        {"recording", true,
         [](X11JournalTest& t, TestDisplay& there) {
             t.recorder().Record(false);
             for (int i = 0; i < 3; ++i)
                 there.Tap(KcA);
             there.Sync();
             ASSERT_TRUE(t.WaitForRecords(6));
         }},
        {"playback", false,
         [](X11JournalTest& t, TestDisplay&) {
             std::vector<EventRecord> moves;
             for (DWORD i = 0; i < 100; ++i)
                 moves.push_back(MouseRecord(WM_MOUSEMOVE, 10, 10, i * 100));
             t.Load(moves);
             t.recorder().Play();
             ASSERT_TRUE(WaitUntil([&] { return t.recorder().Stream.Position() > 40; }));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.clear();
        hookGoneOnCancel.clear();
        auto server = std::make_unique<XvfbServer>();
        {
            X11TestJournal journalThere(server->Name());
            SetJournalBackend(&journalThere.emulation);
            {
                TestDisplay there(server->Name());
                c.start(*this, there);
            }
            const std::size_t size = recorder().Stream.Size();
            EXPECT_FALSE(journalThere.emulation.DeviceLostWhileRecording());
            server.reset();
            ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }));
            EXPECT_EQ(messages, std::vector<UINT>{WM_CANCELJOURNAL});
            EXPECT_EQ(hookGoneOnCancel, std::vector<bool>{true});
            EXPECT_EQ(recorder().State, rsIdle);
            EXPECT_EQ(recorder().Stream.Size(), size);
            EXPECT_EQ(journalThere.emulation.DeviceLostWhileRecording(), c.recording);
            EXPECT_EQ(SetWindowsHookExA(WH_JOURNALRECORD, IgnoreHook, HInstance(), 0), nullptr);
        }
        SetJournalBackend(&journal->emulation);
    }
}

TEST_F(X11JournalTest, APlaybackWhoseTimerCannotBeMadeIsNotInstalled) {
    // Everything else the playback hook needs is open already: the display connections,
    // and the input monitor, which the record hook keeps running.
    const HHOOK recordHook = SetWindowsHookExA(WH_JOURNALRECORD, IgnoreHook, HInstance(), 0);
    ASSERT_NE(recordHook, nullptr);
    Load({KeyRecord(WM_KEYDOWN, 'A', 0x1E), MouseRecord(WM_MOUSEMOVE, 5, 5, 60000)});
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
    // No descriptor below the lowest free one: the timer's descriptor cannot be made.
    const int lowestFree = fcntl(0, F_DUPFD, 0);
    ASSERT_GE(lowestFree, 0);
    close(lowestFree);
    rlimit lowered = limit;
    lowered.rlim_cur = static_cast<rlim_t>(lowestFree);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
    const std::string raised = RaisedText([&] { recorder().Play(); });
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &limit), 0);

    EXPECT_EQ(raised, "Playback hook cannot be created");
    EXPECT_EQ(recorder().State, rsIdle);
    EXPECT_TRUE(changes.empty());
    UnhookWindowsHookEx(recordHook);
}
