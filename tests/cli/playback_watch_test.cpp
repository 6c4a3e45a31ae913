// What play tells of its playbacks: which played events the desktop's echo answers, the
// timing receipt, when the user takes over, and all of it on a playback of the simulated
// journal.
#include "backends/sim/simulated_journal.h"
#include "cli/echo_matcher.h"
#include "cli/play_session.h"
#include "cli/playback_watch.h"
#include "cli/recorder_player.h"
#include "cli/takeover_watch.h"
#include "cli/timing_receipt.h"
#include "journal/event_vocabulary.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

EVENTMSG Move(int x, int y, DWORD time = 0) {
    return EVENTMSG{WM_MOUSEMOVE, static_cast<UINT>(x), static_cast<UINT>(y), time, 0};
}
EVENTMSG Key(UINT message, UINT virtualKey, UINT scanCode) {
    // 'A' with scan code 0x1E gives paramL 0x1E41: the virtual key in the low byte, the scan code
    // above it, and the scan code again in paramH.
    return EVENTMSG{message, virtualKey | scanCode << 8, scanCode, 0, 0};
}
const EVENTMSG KeyADown = Key(WM_KEYDOWN, 'A', 0x1E);
const EVENTMSG KeyBDown = Key(WM_KEYDOWN, 'B', 0x30);

// "record 2 arrived at 15", "record 3 missing", "record 4 changed: position 1,1".
std::vector<std::string> Match(const std::vector<EVENTMSG>& played,
                               const std::vector<EVENTMSG>& echoes, DWORD expireAt) {
    std::vector<std::string> verdicts;
    // The matcher's patience is 1000 ms, and it calls back once per played event with that event's
    // verdict.
    EchoMatcher matcher(1000, [&verdicts](const EchoMatcher::Verdict& v) {
        std::string text = "record " + std::to_string(v.played.record);
        text += v.arrivedAt ? " arrived at " + std::to_string(*v.arrivedAt) : " missing";
        if (!v.changed.empty())
            text += " changed: " + v.changed;
        verdicts.push_back(text);
    });
    // Records are numbered from 1, as the verdicts print them, and the i-th event is played at
    // tick i.
    for (std::size_t i = 0; i < played.size(); ++i)
        matcher.Played(PlayedEvent{1, i + 1, played[i], 0, static_cast<DWORD>(i)});
    DWORD tick = 10;
    // Echoes come one tick apart from 10 on, so the first echo's verdict says "arrived at 10", the
    // second's 11.
    for (const EVENTMSG& echo : echoes)
        matcher.Echo(echo, tick++);
    matcher.Expire(expireAt);
    // Once the clock is more than 2000 past the plays, well beyond the patience, nothing may still
    // be waiting.
    EXPECT_FALSE(matcher.Waiting() && expireAt > 2000);
    return verdicts;
}

} // namespace

TEST(EchoMatcher, AnswersEachPlayedEventWithItsEchoOrSaysItDidNotArrive) {
    struct Case {
        const char* name;
        std::vector<EVENTMSG> played;
        std::vector<EVENTMSG> echoes;
        std::vector<std::string> verdicts;
    };
    const std::vector<Case> cases = {
        {"all arrive, kinds interleaved",
         {Move(1, 1), KeyADown, Move(2, 2)},
         {Move(1, 1), KeyADown, Move(2, 2)},
         {"record 1 arrived at 10", "record 2 arrived at 11", "record 3 arrived at 12"}},
        {"a move made no input: the next one's echo passes it",
         {Move(1, 1), Move(2, 2), Move(3, 3)},
         {Move(1, 1), Move(3, 3)},
         {"record 1 arrived at 10", "record 2 missing", "record 3 arrived at 11"}},
        {"the screen's edge moved the pointer elsewhere",
         {Move(2000, 2000)},
         {Move(799, 599)},
         {"record 1 arrived at 10 changed: position 799,599"}},
        {"another key arrived",
         {KeyADown},
         {KeyBDown},
         {"record 1 arrived at 10 changed: key B down"}},
        {"an echo nothing of its kind waits for answers nothing",
         {KeyADown},
         {Move(5, 5), KeyADown},
         {"record 1 arrived at 11"}},
        {"no echo at all: missing once the patience is over",
         {KeyADown, Move(1, 1)},
         {},
         {"record 1 missing", "record 2 missing"}},
        {"a message the desktop has no input for never arrives",
         {EVENTMSG{0x0999, 0, 0, 0, 0}},
         {},
         {"record 1 missing"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // At 5000 the patience of every played event is over, so each one left unanswered is
        // reported missing.
        EXPECT_EQ(Match(c.played, c.echoes, 5000), c.verdicts);
    }
    // Within the patience an unanswered event still waits.
    EXPECT_EQ(Match({KeyADown}, {}, 900), std::vector<std::string>{});
}

// The i-th event is due at 1000 + 10i and seen i ms late, so the 100 lags are 0..99. By nearest
// rank p50 is the 50th smallest, 49; p99 is the 99th, 98. Took is 1000 + 990 + 99 = 2089 minus the
// start at 1000, 1089 ms. Expected runs from the start to the last due tick, 2000, so 1000 ms.
TEST(TimingReceipt, PercentilesByNearestRankAndTimesAgainstTheSchedule) {
    TimingReceipt receipt;
    receipt.Begin(1000);
    // Due every 10 ms, each one 0..99 ms late.
    for (DWORD i = 0; i < 100; ++i)
        receipt.Add(1000 + 10 * i, 1000 + 10 * i + i);
    // An event never seen counts among the events and the schedule, but adds no lag.
    receipt.Add(2000, std::nullopt); // played, never seen
    EXPECT_EQ(receipt.Events(), 101u);
    EXPECT_EQ(receipt.Lag(0.5), 49);
    EXPECT_EQ(receipt.Lag(0.99), 98);
    EXPECT_EQ(receipt.Lag(1), 99);
    EXPECT_EQ(receipt.Text(TimingReceipt::Witness::Desktop),
              "101 events in 1089 ms (expected 1000 ms), lag p50 49 ms, p99 98 ms, max 99 ms, "
              "measured at the desktop's event times");
    EXPECT_EQ(receipt.JsonMembers(TimingReceipt::Witness::Sender),
              "\"events\":101,\"took_ms\":1089,\"expected_ms\":1000,\"lag_ms\":{\"p50\":49,"
              "\"p99\":98,\"max\":99},\"lag_measured_at\":\"sender\"");

    TimingReceipt total;
    // Merging the receipt twice adds up events, took and expected; p50 over the 200 lags is the
    // 100th smallest, still 49.
    total.Merge(receipt);
    total.Merge(receipt);
    EXPECT_EQ(total.Events(), 202u);
    EXPECT_EQ(total.Lag(0.5), 49);
    EXPECT_EQ(total.TookMs(), 2178);
    EXPECT_EQ(total.ExpectedMs(), 2000);

    TimingReceipt nothingSeen;
    nothingSeen.Begin(0);
    // With no event seen there is no lag, so the text says so and the JSON gives null for each
    // percentile.
    nothingSeen.Add(0, std::nullopt);
    EXPECT_EQ(nothingSeen.Text(TimingReceipt::Witness::Desktop),
              "1 event in 0 ms (expected 0 ms), no lag measured");
    EXPECT_NE(nothingSeen.JsonMembers(TimingReceipt::Witness::Desktop)
                  .find("\"lag_ms\":{\"p50\":null,\"p99\":null,\"max\":null}"),
              std::string::npos);
}

TEST(TakeoverWatch, OnlyTheUsersPressesAndMovesBeyondTheLimitTakeOver) {
    struct Step {
        EVENTMSG record;
        bool injected;
        const char* takeover; // nullptr: none
    };
    const std::vector<Step> steps = {
        {KeyADown, true, nullptr},                        // the playback's own key
        {Key(WM_KEYUP, VK_RETURN, 0x1C), false, nullptr}, // the Enter that started it goes up
        {Move(100, 100), true, nullptr},                  // the playback puts the pointer here
        {Move(105, 104), false, nullptr},                 // a nudge of the desk
        {Move(100, 109), false, "the user moved the pointer to 100,109"},
        {EVENTMSG{WM_LBUTTONUP, 100, 100, 0, 0}, false, nullptr},
        {EVENTMSG{WM_RBUTTONDOWN, 100, 100, 0, 0}, false, "the user pressed the right button"},
        {KeyBDown, false, "the user pressed key B"},
    };
    // A user's move takes over when it is more than 8 px from the last position along an axis:
    // 105,104 is within 5 of 100,100, while 100,109 is 9 away. Releases do not take over; presses
    // of buttons or keys do.
    TakeoverWatch watch(8);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.takeover ? step.takeover : "none");
        const std::optional<std::string> what =
            watch.Input(CapturedInput{step.record, step.injected, false});
        EXPECT_EQ(what.value_or("none"), step.takeover ? step.takeover : "none");
    }
    // Without a position from the playback, the first move of the user's is where it starts.
    TakeoverWatch unanchored(8);
    // The first move anchors at 500,500; 506 is 6 px away and within the limit, 509 is 9 px away
    // and beyond it.
    EXPECT_FALSE(unanchored.Input(CapturedInput{Move(500, 500), false, false}));
    EXPECT_FALSE(unanchored.Input(CapturedInput{Move(506, 500), false, false}));
    EXPECT_TRUE(unanchored.Input(CapturedInput{Move(509, 500), false, false}));
}

TEST(PlaybackWatch, WritesAReceiptForEachPlaybackAndTheTotalOnTheSimulatedClock) {
    SimulatedJournal sim;
    TheRecorder->Stream.Clear();
    for (DWORD t : {0u, 150u, 420u})
        TheRecorder->Stream.AppendRecord(EventRecord{WM_MOUSEMOVE, t, t, t, 0});
    // The recorder floors offsets to whole tenths of a second, so the move at 150 ms plays at 100
    // and the one at 420 at 400, and each playback takes the 400 ms it is expected to.
    TheRecorder->SetSpeed(100);
    RecorderPlayer player(*TheRecorder);
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "json" : "text");
        std::ostringstream out;
        PlaybackWatch::Options options;
        options.playbacks = 2;
        options.receiptEach = true;
        options.json = json;
        PlaybackWatch watch(player, options, out, [](const std::string&) {});
        // The watch observes the emulated desktop, so it sees each event as it is played and
        // captured.
        sim.Emulation().Observe(&watch);
        // The session's last callback tells the watch which playback number starts, so each
        // receipt carries its "playback N of 2".
        PlaySession session(player, 2, nullptr, [&watch](int number) { watch.Started(number); });
        session.Start();
        sim.RunPlayback();
        // Without verify there are no differences to count, so Finish gives 0.
        EXPECT_EQ(watch.Finish(), 0u);
        // The observer is removed before the watch goes out of scope at the end of this loop pass.
        sim.Emulation().Observe(nullptr);
        // Whole tenths of a second: 150 plays at 100, 420 at 400.
        if (json)
            EXPECT_EQ(out.str(),
                      "{\"playback\":1,\"of\":2,\"events\":3,\"took_ms\":400,\"expected_ms\":400,"
                      "\"lag_ms\":{\"p50\":0,\"p99\":0,\"max\":0},\"lag_measured_at\":\"sender\"}\n"
                      "{\"playback\":2,\"of\":2,\"events\":3,\"took_ms\":400,\"expected_ms\":400,"
                      "\"lag_ms\":{\"p50\":0,\"p99\":0,\"max\":0},\"lag_measured_at\":\"sender\"}\n"
                      "{\"playback\":\"total\",\"of\":2,\"events\":6,\"took_ms\":800,"
                      "\"expected_ms\":800,\"lag_ms\":{\"p50\":0,\"p99\":0,\"max\":0},"
                      "\"lag_measured_at\":\"sender\"}\n");
        else
            EXPECT_EQ(out.str(), "playback 1 of 2: 3 events in 400 ms (expected 400 ms), lag p50 "
                                 "0 ms, p99 0 ms, max 0 ms, measured when the events were sent\n"
                                 "playback 2 of 2: 3 events in 400 ms (expected 400 ms), lag p50 "
                                 "0 ms, p99 0 ms, max 0 ms, measured when the events were sent\n"
                                 "total: 6 events in 800 ms (expected 800 ms), lag p50 0 ms, p99 "
                                 "0 ms, max 0 ms, measured when the events were sent\n");
    }
}

namespace {

// Every event due at its index times 100 from the start at 0.
class FixedPlayer final : public Player {
public:
    void SetOnEnd(std::function<void()>) override {}
    void Play() override {}
    void Stop() override {}
    DWORD StartTick() const override { return 0; }
    // Index 0 is due at 0, index 3 at 300: the schedule this test's echoes are measured against.
    DWORD DueTick(std::uint64_t index) const override { return static_cast<DWORD>(index) * 100; }
};

} // namespace

TEST(PlaybackWatch, VerifyReportsEachEventThatDidNotArriveArrivedChangedOrLate) {
    FixedPlayer player;
    std::ostringstream out;
    PlaybackWatch::Options options;
    options.echoes = true;
    options.verify = true;
    // An echo counts as late only beyond 50 ms after its due tick: 50 is on time, 51 is late.
    options.lateMs = 50;
    PlaybackWatch watch(player, options, out, [](const std::string&) {});
    watch.Started(1);
    const auto echo = [&watch](EVENTMSG event, DWORD tick) {
        event.time = tick;
        watch.OnCaptured(CapturedInput{event, true, false});
    };
    watch.OnPlayed(Move(10, 10), 0);
    echo(Move(10, 10), 50); // due at 0: 50 ms is not late
    watch.OnPlayed(Move(20, 20), 100);
    // The echo answers the move but one pixel to the right, so it is reported as changed.
    echo(Move(21, 20), 102);
    watch.OnPlayed(KeyADown, 200);
    // Due at 200 and seen at 251: late by 51 ms.
    echo(KeyADown, 251);
    watch.OnPlayed(KeyBDown, 300);
    // The user's input is no echo.
    watch.OnCaptured(CapturedInput{KeyBDown, false, false});
    EXPECT_TRUE(watch.Waiting());
    // One millisecond past the patience after key B was played, it is given up as not arrived.
    watch.Expire(300 + PlaybackWatch::EchoPatienceMs + 1);
    EXPECT_FALSE(watch.Waiting());
    // Three differences: the changed move, the late key A and key B, which did not arrive.
    EXPECT_EQ(watch.Finish(), 3u);
    EXPECT_EQ(out.str(),
              "verify: playback 1, record 2 (move to 20,20): arrived changed: position 21,20\n"
              "verify: playback 1, record 3 (key A down): arrived late by 51 ms\n"
              "verify: playback 1, record 4 (key B down): did not arrive\n"
              "total: 4 events in 251 ms (expected 300 ms), lag p50 50 ms, p99 51 ms, max 51 ms, "
              "measured at the desktop's event times\n"
              "verify: 3 differences\n");
}
