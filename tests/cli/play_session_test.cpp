/*
 * Checks PlaySession running a RecorderPlayer on the simulated journal: how many times it repeats,
 * a stop in the middle of a playback, a repeat whose hook cannot be installed, and a first start
 * that throws. The fixture gives each test a recording of three pointer moves at 0, 100 and 200
 * ms. The finished callback only counts its calls, so each test can check how many times the
 * session reported its end.
 */
#include "backends/sim/simulated_journal.h"
#include "base/exception.h"
#include "cli/play_session.h"
#include "cli/recorder_player.h"

#include <gtest/gtest.h>

namespace {

class PlaySessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        TheRecorder->Stream.Clear();
        for (DWORD t : {0u, 100u, 200u})
            TheRecorder->Stream.AppendRecord(EventRecord{WM_MOUSEMOVE, t, t, t, 0});
    }
    // TheRecorder is shared by every test, so its OnChange is reset here and no handler from this
    // test is left behind.
    void TearDown() override { TheRecorder->OnChange = nullptr; }

    SimulatedJournal sim;
    RecorderPlayer player{*TheRecorder};
    int finishedCalls = 0;
    std::function<void()> finished = [this] { ++finishedCalls; };
};

} // namespace

TEST_F(PlaySessionTest, PlaysTheGivenNumberOfTimesThenFinishesOnce) {
    for (int count : {1, 2, 5}) {
        SCOPED_TRACE(count);
        sim.ClearInjections();
        finishedCalls = 0;
        PlaySession session(player, count, finished);
        session.Start();
        sim.RunPlayback();
        // Each playback injects the three records once, so five repeats give 15 injections.
        EXPECT_EQ(sim.Injections().size(), 3u * count);
        EXPECT_EQ(session.Completed(), count);
        EXPECT_FALSE(session.WasStopped());
        EXPECT_EQ(finishedCalls, 1);
        EXPECT_EQ(TheRecorder->State, rsIdle);
    }
}

TEST_F(PlaySessionTest, StopEndsThePlaybackWithoutFurtherRepetition) {
    PlaySession session(player, 3, finished);
    session.Start();
    // Three calls play the whole first playback; the fourth plays the first record of the second.
    for (int i = 0; i < 4; ++i) // into the second playback
        sim.PlayNext();
    session.Stop();
    EXPECT_EQ(TheRecorder->State, rsIdle);
    EXPECT_FALSE(sim.IsHooked(WH_JOURNALPLAYBACK));
    EXPECT_EQ(sim.RunPlayback(), 0u);
    // Only the first playback counts as completed, because the second was stopped after its first
    // record.
    EXPECT_EQ(session.Completed(), 1);
    EXPECT_TRUE(session.WasStopped());
    EXPECT_EQ(finishedCalls, 1);
    // A second Stop on a session that has already ended does not report the end again.
    session.Stop();
    EXPECT_EQ(finishedCalls, 1);
}

TEST_F(PlaySessionTest, ARepeatThatCannotStartEndsTheSessionWithItsError) {
    PlaySession session(player, 3, finished);
    session.Start();
    // The first playback's hook is already installed, so the one failing install is the second
    // repeat's.
    sim.FailHookInstalls(1);
    sim.RunPlayback();
    EXPECT_EQ(session.Completed(), 1);
    EXPECT_EQ(session.Error(), "Playback hook cannot be created");
    EXPECT_EQ(finishedCalls, 1);
}

TEST_F(PlaySessionTest, AFirstPlaybackThatCannotStartThrows) {
    TheRecorder->Stream.Clear();
    PlaySession session(player, 2, finished);
    // With the stream cleared there is nothing to play, so the first start throws and the session
    // never reports an end.
    EXPECT_THROW(session.Start(), Exception);
    EXPECT_EQ(finishedCalls, 0);
}
