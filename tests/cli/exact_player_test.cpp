// play --exact: every event due at its recorded offset to the millisecond, scaled by the
// speed, the pause before the first kept, where the recorder floors offsets to tenths of a
// second and plays the first event at once. On the simulated clock.
#include "backends/sim/simulated_journal.h"
#include "base/exception.h"
#include "cli/exact_player.h"
#include "cli/play_session.h"
#include "cli/recorder_player.h"

#include <gtest/gtest.h>

namespace {

const DWORD Start = 700000;

// The ticks, from the playback's start, at which the recording's events were injected.
std::vector<DWORD> PlayedAt(Player& player, SimulatedJournal& sim) {
    sim.ClearInjections();
    sim.SetTickCount(Start);
    PlaySession session(player, 1, nullptr);
    session.Start();
    sim.RunPlayback();
    std::vector<DWORD> ticks;
    for (const SimulatedJournal::Injected& injected : sim.Injections())
        ticks.push_back(injected.tick - Start);
    return ticks;
}

class ExactPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        TheRecorder->Stream.Clear();
        // An offset stamped before the recording's start wrapped round to a huge value, and a
        // partial record at the end.
        for (DWORD t : {1500u, 1550u, 1620u, 0xFFFFFFF0u, 3001u})
            TheRecorder->Stream.AppendRecord(EventRecord{WM_MOUSEMOVE, t, 0, t, 0});
        TheRecorder->Stream.Write("\x01\x02\x03", 3);
    }
    void TearDown() override { TheRecorder->Stream.Clear(); }

    SimulatedJournal sim;
};

} // namespace

TEST_F(ExactPlayerTest, PlaysEveryEventAtItsOffsetScaledByTheSpeed) {
    struct Case {
        int speed;
        std::vector<DWORD> exact;
        std::vector<DWORD> recorder;
    };
    for (const Case& c : {Case{100, {1500, 1550, 1620, 1620, 3001}, {0, 1500, 1600, 1600, 3000}},
                          Case{50, {750, 775, 810, 810, 1500}, {0, 750, 800, 800, 1500}},
                          Case{1, {15, 15, 16, 16, 30}, {0, 15, 16, 16, 30}}}) {
        SCOPED_TRACE(c.speed);
        ExactPlayer exact(TheRecorder->Stream, c.speed);
        EXPECT_EQ(PlayedAt(exact, sim), c.exact);
        TheRecorder->SetSpeed(c.speed);
        RecorderPlayer recorder(*TheRecorder);
        EXPECT_EQ(PlayedAt(recorder, sim), c.recorder);
    }
}

TEST_F(ExactPlayerTest, RepeatsAndStopsAsTheRecordersPlaybackDoes) {
    ExactPlayer player(TheRecorder->Stream, 100);
    int finished = 0;
    PlaySession session(player, 3, [&finished] { ++finished; });
    session.Start();
    EXPECT_EQ(sim.RunPlayback(), 15u);
    EXPECT_EQ(session.Completed(), 3);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(sim.IsHooked(WH_JOURNALPLAYBACK));

    PlaySession stopped(player, 3, [&finished] { ++finished; });
    stopped.Start();
    sim.PlayNext();
    stopped.Stop();
    EXPECT_FALSE(sim.IsHooked(WH_JOURNALPLAYBACK));
    EXPECT_EQ(sim.RunPlayback(), 0u);
    EXPECT_EQ(finished, 2);
}

TEST_F(ExactPlayerTest, RefusesToStartAsTheRecorderDoes) {
    ExactPlayer player(TheRecorder->Stream, 100);
    sim.FailHookInstalls(1);
    try {
        player.Play();
        ADD_FAILURE() << "played";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Playback hook cannot be created");
    }
    TheRecorder->Stream.Clear();
    TheRecorder->Stream.Write("\x01\x02\x03", 3);
    try {
        player.Play();
        ADD_FAILURE() << "played";
    } catch (const Exception& e) {
        EXPECT_STREQ(e.what(), "Recorder: Nothing to play");
    }
}
