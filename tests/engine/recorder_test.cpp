#include "recorder_fixture.h"

#include "base/exception.h"

#include <cstring>

using States = std::vector<TRecorderState>;

TEST(RecorderCreate, YieldsNothingWhileTheRecorderIsSet) {
    ASSERT_NE(TheRecorder, nullptr);
    TRecorder* const existing = TheRecorder;
    EXPECT_EQ(TRecorder::Create(), nullptr);
    EXPECT_EQ(TheRecorder, existing);
    EXPECT_EQ(existing->Speed, 100);
    EXPECT_EQ(existing->State, rsIdle);
}

TEST_F(RecorderTest, EachChangeNotifiesOnceAndRepeatsNotifyNobody) {
    recorder().Record(false);
    EXPECT_TRUE(sim.IsHooked(WH_JOURNALRECORD));
    recorder().Stop();
    recorder().Stop();
    EXPECT_FALSE(sim.IsHooked(WH_JOURNALRECORD));
    EXPECT_EQ(changes, (States{rsRecording, rsIdle}));

    Load({0, 100});
    recorder().Play();
    recorder().SetState(rsPlaying);
    EXPECT_EQ(sim.RunPlayback(), 2u);
    EXPECT_EQ(changes, (States{rsRecording, rsIdle, rsPlaying, rsIdle}));
    EXPECT_EQ(sim.UnhookCount(), 2);
}

TEST_F(RecorderTest, FailuresLeaveTheStateAsDocumented) {
    struct Case {
        const char* name;
        std::function<void(RecorderTest&)> arrange;
        std::function<void(TRecorder&)> act;
        const char* text;
        TRecorderState after;
        std::size_t sizeAfter;
    };
    const Case cases[] = {
        {"record while recording", [](RecorderTest& t) { t.recorder().Record(false); },
         [](TRecorder& r) { r.Record(false); }, "Recorder: NotReady to record.", rsRecording, 0},
        {"record while playing",
         [](RecorderTest& t) {
             t.Load({0});
             t.recorder().Play();
         },
         [](TRecorder& r) { r.Record(false); }, "Recorder: NotReady to record.", rsPlaying, 20},
        {"play while recording", [](RecorderTest& t) { t.recorder().Record(false); },
         [](TRecorder& r) { r.Play(); }, "Recorder: Not ready to play.", rsRecording, 0},
        {"play while playing",
         [](RecorderTest& t) {
             t.Load({0});
             t.recorder().Play();
         },
         [](TRecorder& r) { r.Play(); }, "Recorder: Not ready to play.", rsPlaying, 20},
        {"play nothing", [](RecorderTest&) {}, [](TRecorder& r) { r.Play(); },
         "Recorder: Nothing to play", rsIdle, 0},
        // A recording that cannot start leaves the one there was.
        {"record hook refused",
         [](RecorderTest& t) {
             t.Load({0, 5});
             t.sim.FailHookInstalls(1);
         },
         [](TRecorder& r) { r.Record(false); }, "JournalHook cannot be created", rsIdle, 40},
        {"append hook refused",
         [](RecorderTest& t) {
             t.Load({0, 5});
             t.sim.FailHookInstalls(1);
         },
         [](TRecorder& r) { r.Record(true); }, "JournalHook cannot be created", rsIdle, 40},
        {"playback hook refused",
         [](RecorderTest& t) {
             t.Load({0, 5});
             t.sim.FailHookInstalls(1);
         },
         [](TRecorder& r) { r.Play(); }, "Playback hook cannot be created", rsIdle, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.arrange(*this);
        changes.clear();
        try {
            c.act(recorder());
            ADD_FAILURE() << "no exception";
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), c.text);
        }
        EXPECT_EQ(recorder().State, c.after);
        EXPECT_EQ(recorder().Stream.Size(), c.sizeAfter);
        EXPECT_TRUE(changes.empty());
    }
}

TEST_F(RecorderTest, RecordsRelativeTimesAndEndsWithCtrlBreak) {
    sim.SetTickCount(50000);
    recorder().Record(false);
    sim.Advance(120);
    sim.Input(WM_KEYDOWN, KeyA, 0x1E, 7);
    sim.Advance(30);
    sim.Input(WM_LBUTTONDOWN, 640, 480);
    sim.Advance(250);
    sim.Input(WM_KEYDOWN, CtrlBreak, 0x8046);
    sim.Input(WM_KEYUP, CtrlBreak, 0x8046); // the hook is gone: not recorded

    EXPECT_EQ(changes, (States{rsRecording, rsIdle}));
    EXPECT_FALSE(sim.IsHooked(WH_JOURNALRECORD));
    const auto records = Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].time, 120u);
    EXPECT_EQ(records[0].hwnd, 7u);
    EXPECT_EQ(records[1].message, WM_LBUTTONDOWN);
    EXPECT_EQ(records[1].time, 150u);
    EXPECT_EQ(records[2].message, WM_KEYDOWN);
    EXPECT_EQ(records[2].paramL, CtrlBreak);
    EXPECT_EQ(records[2].time, 400u);
    EXPECT_EQ(recorder().Stream.Position(), recorder().Stream.Size());
}

TEST_F(RecorderTest, OnlyKeyMessagesWithVirtualKeyCancelEndARecording) {
    recorder().Record(false);
    sim.Input(WM_MOUSEMOVE, 3, 3);          // a mouse at x = 3 is not Ctrl+Break
    sim.Input(WM_KEYDOWN, 0x0103 + 0x1E00); // virtual key 3 in the low byte only
    EXPECT_EQ(recorder().State, rsIdle);
    recorder().Record(false);
    sim.Input(0x0109, CtrlBreak); // just past the key range
    EXPECT_EQ(recorder().State, rsRecording);
    sim.Input(WM_SYSKEYDOWN, CtrlBreak);
    EXPECT_EQ(recorder().State, rsIdle);
}

TEST_F(RecorderTest, AppendContinuesTheTimeLineOfTheLastRecord) {
    Load({0, 1000, 5000});
    sim.SetTickCount(1000000);
    recorder().Record(true);
    EXPECT_EQ(recorder().StartTime, 995000u);
    sim.Advance(200);
    sim.Input(WM_KEYUP, KeyA);
    recorder().Stop();
    const auto records = Records();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3].time, 5200u);
}

TEST_F(RecorderTest, AppendToAnEmptyRecordingStartsAtZero) {
    sim.SetTickCount(777);
    recorder().Record(true);
    EXPECT_EQ(recorder().StartTime, 777u);
}

// Offsets are floored to whole hundreds of milliseconds, scaled by the speed, and due
// that long after the playback started.
TEST_F(RecorderTest, SchedulesEachEventFromThePlaybackStart) {
    struct Case {
        DWORD offset;
        int speed;
        DWORD due;
    };
    const Case cases[] = {{1234, 100, 1200},   {1299, 100, 1200}, {1234, 50, 600},
                          {12345, 100, 12300}, {12345, 10, 1230}, {99, 100, 0},
                          {100, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " ms at " << c.speed << "%");
        sim.ClearInjections();
        sim.SetTickCount(10000);
        Load({0, c.offset});
        recorder().SetSpeed(c.speed);
        recorder().Play();
        sim.RunPlayback();
        ASSERT_EQ(sim.Injections().size(), 2u);
        EXPECT_EQ(sim.Injections()[0].tick, 10000u);
        EXPECT_EQ(sim.Injections()[1].tick, 10000u + c.due);
    }
}

TEST_F(RecorderTest, FirstEventIsHandedOutAtOnceAndItsPauseComesBeforeTheSecond) {
    sim.SetTickCount(300); // just after boot: the tick is below the first offset
    Load({5000, 5400});
    recorder().Play();
    sim.RunPlayback();
    ASSERT_EQ(sim.Injections().size(), 2u);
    EXPECT_EQ(sim.Injections()[0].tick, 300u);
    EXPECT_EQ(sim.Injections()[1].tick, 300u + 5400u);
}

TEST_F(RecorderTest, LateEventsDoNotDelayTheOnesAfterThem) {
    sim.SetTickCount(0);
    Load({0, 100, 200, 300});
    recorder().Play();
    sim.PlayNext();
    sim.PlayNext();
    sim.Advance(150); // the system was busy
    sim.RunPlayback();
    const auto& in = sim.Injections();
    ASSERT_EQ(in.size(), 4u);
    EXPECT_EQ(in[1].tick, 100u);
    EXPECT_EQ(in[2].tick, 250u);
    EXPECT_EQ(in[3].tick, 300u);
}

TEST_F(RecorderTest, SpeedIsReadForEachRecordAndEventsDueTogetherKeepTheirOrder) {
    sim.SetTickCount(0);
    Load({0, 1000, 1010, 1090, 4000});
    recorder().Play();
    sim.PlayNext();          // the second record is read and scheduled here, at 100 %
    recorder().SetSpeed(50); // the later ones are read at 50 %
    sim.RunPlayback();
    const auto& in = sim.Injections();
    ASSERT_EQ(in.size(), 5u);
    for (UINT i = 0; i < in.size(); ++i)
        EXPECT_EQ(in[i].event.paramH, i);
    EXPECT_EQ(in[1].tick, 1000u);
    EXPECT_EQ(in[2].tick, 1000u); // due at 500, already past
    EXPECT_EQ(in[3].tick, 1000u);
    EXPECT_EQ(in[4].tick, 2000u);
}

// The system may ask for an event more than once before it plays it.
TEST_F(RecorderTest, RepeatedGetNextHandsOutTheSameEvent) {
    Load({0, 100, 200});
    recorder().Play();
    for (int i = 0; i < 3; ++i) {
        EVENTMSG asked{};
        EXPECT_EQ(JournalPlaybackProc(HC_GETNEXT, 0, reinterpret_cast<LPARAM>(&asked)), 0);
        EXPECT_EQ(asked.paramH, 0u);
    }
    EXPECT_EQ(sim.RunPlayback(), 3u);
    for (UINT i = 0; i < 3; ++i)
        EXPECT_EQ(sim.Injections()[i].event.paramH, i);
}

TEST_F(RecorderTest, SetSpeedIgnoresValuesBelowOne) {
    for (int v : {0, -5})
        recorder().SetSpeed(v);
    EXPECT_EQ(recorder().Speed, 100);
    recorder().SetSpeed(1);
    EXPECT_EQ(recorder().Speed, 1);
}

TEST_F(RecorderTest, ListenerRestartsPlaybackFromInsideThePlaybackCallback) {
    int startsLeft = 2;
    recorder().OnChange = [&](TRecorderState s) {
        changes.push_back(s);
        if (s == rsIdle && startsLeft-- > 0)
            recorder().Play();
    };
    Load({0, 100});
    recorder().Play();
    EXPECT_EQ(sim.RunPlayback(), 6u);
    EXPECT_EQ(changes, (States{rsPlaying, rsIdle, rsPlaying, rsIdle, rsPlaying, rsIdle}));
    EXPECT_FALSE(sim.IsHooked(WH_JOURNALPLAYBACK));
}

TEST_F(RecorderTest, ListenerStartsPlaybackAfterCtrlBreakEndsARecording) {
    recorder().OnChange = [&](TRecorderState s) {
        changes.push_back(s);
        if (s == rsIdle && changes.size() == 2)
            recorder().Play();
    };
    recorder().Record(false);
    sim.Input(WM_KEYDOWN, KeyA);
    sim.Input(WM_KEYDOWN, CtrlBreak);
    EXPECT_EQ(changes, (States{rsRecording, rsIdle, rsPlaying}));
    EXPECT_EQ(Records().size(), 2u);
    EXPECT_EQ(sim.RunPlayback(), 2u);
    EXPECT_EQ(sim.Injections()[1].event.paramL, CtrlBreak);
}

TEST_F(RecorderTest, ListenerFailureInsideACallbackIsReportedNotThrown) {
    recorder().OnChange = [&](TRecorderState s) {
        changes.push_back(s);
        if (s == rsIdle)
            throw Exception("Playback hook cannot be created");
    };
    Load({0});
    recorder().Play();
    EXPECT_NO_THROW(sim.RunPlayback());
    EXPECT_EQ(errors, (std::vector<std::string>{"Playback hook cannot be created"}));
    EXPECT_EQ(recorder().State, rsIdle);

    recorder().Record(false);
    EXPECT_NO_THROW(sim.Input(WM_KEYDOWN, CtrlBreak));
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(RecorderTest, RecordingThatCannotGrowEndsAndKeepsItsRecords) {
    recorder().Record(false);
    recorder().Stream.SetSizeLimit(2 * RecordingStream::RecordSize);
    for (int i = 0; i < 4; ++i)
        EXPECT_NO_THROW(sim.Input(WM_KEYDOWN, KeyA));
    EXPECT_EQ(recorder().State, rsIdle);
    EXPECT_FALSE(sim.IsHooked(WH_JOURNALRECORD));
    EXPECT_EQ(changes, (States{rsRecording, rsIdle}));
    EXPECT_EQ(Records().size(), 2u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Out of memory"), std::string::npos);
}

TEST_F(RecorderTest, TrailingPartialRecordIsNotPlayed) {
    Load({0, 100});
    const char tail[7] = {1, 2, 3, 4, 5, 6, 7};
    recorder().Stream.Write(tail, sizeof tail);
    recorder().Play();
    EXPECT_EQ(sim.RunPlayback(), 2u);
    EXPECT_EQ(recorder().State, rsIdle);

    recorder().Stream.Clear();
    recorder().Stream.Write(tail, sizeof tail);
    EXPECT_THROW(recorder().Play(), Exception);
    EXPECT_EQ(recorder().State, rsIdle);
}

TEST_F(RecorderTest, OffsetStampedBeforeTheStartIsDueAtOnce) {
    sim.SetTickCount(1000);
    Load({0, 0xFFFFFFF6u /* ten milliseconds before the start */, 500});
    recorder().SetSpeed(10);
    recorder().Play();
    sim.RunPlayback();
    const auto& in = sim.Injections();
    ASSERT_EQ(in.size(), 3u);
    EXPECT_EQ(in[1].tick, 1000u);
    EXPECT_EQ(in[2].tick, 1050u);
}

TEST_F(RecorderTest, SystemCancelRemovesTheHookAndPostsTheMessage) {
    std::vector<UINT> posted;
    SetAppMessageSink([&](UINT m) { posted.push_back(m); });
    recorder().Record(false);
    sim.PressCtrlEsc();
    EXPECT_EQ(posted, std::vector<UINT>{WM_CANCELJOURNAL});
    recorder().Stop(); // what the window does on the message
    EXPECT_EQ(changes, (States{rsRecording, rsIdle}));
    SetAppMessageSink(nullptr);
}

TEST_F(RecorderTest, OtherCodesAreHandedOnWithTheCurrentEvent) {
    Load({0});
    recorder().Play();
    EVENTMSG out{};
    EXPECT_EQ(JournalPlaybackProc(HC_SYSMODALON, 0, reinterpret_cast<LPARAM>(&out)), 0);
    EXPECT_EQ(out.paramL, KeyA);
    EXPECT_EQ(JournalPlaybackProc(HC_SYSMODALOFF, 0, 0), 0);
    EXPECT_EQ(JournalRecordProc(HC_SYSMODALON, 0, 0), 0);
    EXPECT_EQ(recorder().State, rsPlaying);
}

TEST_F(RecorderTest, DestroyingWhileBusyEndsTheActivity) {
    recorder().Record(false);
    delete TheRecorder;
    TheRecorder = nullptr;
    EXPECT_FALSE(sim.IsHooked(WH_JOURNALRECORD));
    EXPECT_EQ(changes, (States{rsRecording, rsIdle}));

    // Unbound first, as the program does at shutdown: nobody hears of it.
    TheRecorder = TRecorder::Create();
    Load({0, 100});
    recorder().Play();
    recorder().OnChange = nullptr;
    delete TheRecorder;
    TheRecorder = nullptr;
    TheRecorder = TRecorder::Create();
    EXPECT_FALSE(sim.IsHooked(WH_JOURNALPLAYBACK));
    EXPECT_EQ(changes.size(), 2u);
}
