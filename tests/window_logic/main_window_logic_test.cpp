// The window's states, the recorder commands, the repetition of playback and the boxes, on
// the simulated journal.
#include "window_logic_fixture.h"

namespace {

TEST_F(WindowLogicTest, AfterStartTheWindowWaitsWithRecordAndLoadOnly) {
    EXPECT_EQ(window.caption, Idle);
    EXPECT_EQ(window.EnabledButtons(), "record load");
    EXPECT_EQ(window.boxes.at(WindowBox::Speed), 100);
    EXPECT_EQ(TheRecorder->Speed, 100);
    EXPECT_FALSE(Expanded);
}

TEST_F(WindowLogicTest, EachStateShowsItsCaptionAndButtons) {
    struct Step {
        const char* name;
        std::function<void(WindowLogicTest&)> act;
        std::string caption;
        std::string buttons;
    };
    const Step steps[] = {
        {"record", [](WindowLogicTest& t) { t.Run([&t] { t.logic.Record(); }); }, Recording,
         "stop"},
        {"stop after two keys",
         [](WindowLogicTest& t) {
             t.sim.Input(WM_KEYDOWN, KeyA, 0x1E);
             t.sim.Advance(150);
             t.sim.Input(WM_KEYUP, KeyA, 0x1E);
             t.Run([&t] { t.logic.Stop(); });
         },
         Idle, "record save play load"},
        {"play", [](WindowLogicTest& t) { t.Run([&t] { t.logic.Play(); }); }, Playing, ""},
        {"playback ends", [](WindowLogicTest& t) { EXPECT_EQ(t.sim.RunPlayback(), 2u); }, Idle,
         "record save play load"},
        // A new recording replaces the old one; stopped at once, it leaves nothing to play.
        {"record and stop at once", [](WindowLogicTest& t) { t.Record(0); }, Idle, "record load"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.act(*this);
        EXPECT_EQ(window.caption, step.caption);
        EXPECT_EQ(window.EnabledButtons(), step.buttons);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(WindowLogicTest, PlayNeedsAWholeRecordWhereSaveNeedsAByte) {
    const struct {
        std::size_t bytes;
        std::string buttons;
    } cases[] = {{0, "record load"},
                 {1, "record save load"},
                 {19, "record save load"},
                 {20, "record save play load"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        TheRecorder->Stream.Clear();
        const std::string bytes(c.bytes, '\0');
        TheRecorder->Stream.Write(bytes.data(), bytes.size());
        logic.RecorderChange(rsIdle);
        EXPECT_EQ(window.EnabledButtons(), c.buttons);
    }
}

TEST_F(WindowLogicTest, RepeatCountGivesItsPlaybacksAndEndsAtOne) {
    const struct {
        int count;
        std::size_t playbacks;
    } cases[] = {{1, 1}, {2, 1}, {3, 2}, {5, 4}, {250, 249}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        Load(3);
        SetRepeat(c.count);
        Run([this] { logic.Play(); });
        EXPECT_EQ(sim.RunPlayback(), 3 * c.playbacks);
        EXPECT_EQ(Repeat(), 1);
        EXPECT_EQ(window.caption, Idle);
        EXPECT_EQ(window.EnabledButtons(), "record save play load");
        EXPECT_FALSE(sim.IsHooked(WH_JOURNALPLAYBACK));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(WindowLogicTest, EveryReturnToIdleRestartsWhileTheCountIsAboveOne) {
    struct Case {
        const char* name;
        std::function<void(WindowLogicTest&)> start;
        std::function<void(WindowLogicTest&)> end;
        int countAfter;
    };
    const auto record = [](WindowLogicTest& t) {
        t.Run([&t] { t.logic.Record(); });
        t.sim.Input(WM_KEYDOWN, KeyA, 0x1E);
    };
    const auto play = [](WindowLogicTest& t) {
        t.Load(4);
        t.Run([&t] { t.logic.Play(); });
    };
    const auto systemCancels = [](WindowLogicTest& t) {
        t.sim.PressCtrlEsc();
        t.DeliverPosted();
    };
    const Case cases[] = {
        {"stop", record, [](WindowLogicTest& t) { t.Run([&t] { t.logic.Stop(); }); }, 2},
        {"Ctrl+Break", record, [](WindowLogicTest& t) { t.sim.Input(WM_KEYDOWN, 0x4603, 0x46); },
         2},
        {"system cancels the recording", record, systemCancels, 2},
        {"system cancels the playback", play, systemCancels, 1},
        {"load", [](WindowLogicTest&) {},
         [](WindowLogicTest& t) {
             WriteText(t.folder / "macro.rec", std::string(40, '\0'));
             t.Run([&t] { t.logic.LoadRecording(t.folder / "macro.rec"); });
         },
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        SetRepeat(3);
        c.start(*this);
        c.end(*this);
        EXPECT_TRUE(sim.IsHooked(WH_JOURNALPLAYBACK));
        EXPECT_EQ(TheRecorder->State, rsPlaying);
        // The nested start showed playing; the outer refresh then set the buttons as idle.
        EXPECT_EQ(window.caption, Playing);
        EXPECT_EQ(window.EnabledButtons(), "record save play load");
        EXPECT_EQ(Repeat(), c.countAfter);
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(WindowLogicTest, TheUsersBreakLeavesNothingToRepeat) {
    Load(4);
    SetRepeat(5);
    Run([this] { logic.Play(); });
    ASSERT_TRUE(sim.PlayNext());
    sim.Input(WM_KEYDOWN, 0x4603, 0x46); // Ctrl+Break
    DeliverPosted();
    EXPECT_EQ(Repeat(), 1);
    EXPECT_EQ(TheRecorder->State, rsIdle);
    EXPECT_FALSE(sim.IsHooked(WH_JOURNALPLAYBACK));
    EXPECT_EQ(window.caption, Idle);
    EXPECT_TRUE(errors.empty());
}

TEST_F(WindowLogicTest, TheSystemsCancelWhileIdleChangesNothing) {
    window.caption = "marker";
    Run([this] { logic.AppMessage(WM_CANCELJOURNAL); });
    EXPECT_EQ(window.caption, "marker");
    EXPECT_TRUE(errors.empty());
}

TEST_F(WindowLogicTest, FailuresAreShownWithTheirTextsAndLeaveTheWindowAsTheyFoundIt) {
    struct Case {
        const char* name;
        std::function<void(WindowLogicTest&)> act;
        std::string error;
        std::string caption;
        std::string buttons;
        int countAfter;
    };
    const Case cases[] = {
        {"play with nothing to play",
         [](WindowLogicTest& t) {
             t.SetRepeat(4);
             t.Run([&t] { t.logic.Play(); });
         },
         "Recorder: Nothing to play.", Idle, "record load", 4},
        // Stopping the recording already starts a playback through the refresh.
        {"play while recording with repeats",
         [](WindowLogicTest& t) {
             t.SetRepeat(2);
             t.Run([&t] { t.logic.Record(); });
             t.sim.Input(WM_KEYDOWN, KeyA, 0x1E);
             t.Run([&t] { t.logic.Play(); });
         },
         "Recorder: Not ready to play.", Playing, "record save play load", 1},
        {"record refused by the system",
         [](WindowLogicTest& t) {
             t.sim.FailHookInstalls(1);
             t.Run([&t] { t.logic.Record(); });
         },
         "JournalHook cannot be created.", Idle, "record load", 1},
        // The failed restart skipped the buttons; once shown, play and save follow the
        // recording and the others keep the states the playback gave them.
        {"a restart refused inside the callback",
         [](WindowLogicTest& t) {
             t.Load(1);
             t.SetRepeat(3);
             t.Run([&t] { t.logic.Play(); });
             t.sim.FailHookInstalls(1);
             EXPECT_EQ(t.sim.RunPlayback(), 1u);
         },
         "Playback hook cannot be created.", Idle, "save play", 2},
        // Play and save follow the emptied recording; the restart never set the others.
        {"loading an empty file with repeats",
         [](WindowLogicTest& t) {
             t.Load(1);
             t.logic.RecorderChange(rsIdle);
             WriteText(t.folder / "empty.rec", "");
             t.SetRepeat(2);
             t.Run([&t] { t.logic.LoadRecording(t.folder / "empty.rec"); });
         },
         "Recorder: Nothing to play.", Idle, "record load", 2},
        {"a number list pattern without an integer",
         [](WindowLogicTest& t) {
             t.window.pattern = "%s";
             t.Run([&t] { t.logic.WriteNumberList(); });
         },
         "Format '%s' invalid or incompatible with argument.", Idle, "record load", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        errors.clear();
        c.act(*this);
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
        EXPECT_EQ(window.caption, c.caption);
        EXPECT_EQ(window.EnabledButtons(), c.buttons);
        EXPECT_EQ(Repeat(), c.countAfter);
    }
}

TEST_F(WindowLogicTest, TheSpeedBoxSetsTheSpeedAsTyped) {
    // 0 and below leave the speed as it was; above 100 reaches the recorder while typed.
    const struct {
        int typed;
        int speed;
    } cases[] = {{50, 50}, {0, 50}, {-3, 50}, {1, 1}, {500, 500}, {100, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        window.boxes[WindowBox::Speed] = c.typed;
        Run([this] { logic.SpeedChanged(); });
        EXPECT_EQ(TheRecorder->Speed, c.speed);
    }
}

TEST_F(WindowLogicTest, EachPlayLowersTheRepeatCountWithinTheBoxsRange) {
    // A count typed beyond the range, not yet clamped by the box, is lowered into it.
    const struct {
        int typed;
        int after;
    } cases[] = {{1, 1}, {-5, 1}, {0, 1}, {2, 1}, {251, 250}, {1000, 250}};
    Load(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        SetRepeat(c.typed);
        // No listener, so no refresh restarts anything: the count is as the command left it.
        TheRecorder->OnChange = nullptr;
        Run([this] { logic.Play(); });
        EXPECT_EQ(Repeat(), c.after);
        QuietRecorder();
    }
}

TEST_F(WindowLogicTest, CtrlWithTheLeftButtonOrTheCommandFoldsThePanel) {
    const struct {
        const char* name;
        bool left;
        bool ctrl;
        bool toggles;
    } presses[] = {{"Ctrl+left", true, true, true},
                   {"left", true, false, false},
                   {"Ctrl+right", false, true, false},
                   {"right", false, false, false},
                   {"Ctrl+left again", true, true, true}};
    for (const auto& press : presses) {
        SCOPED_TRACE(press.name);
        const bool before = Expanded;
        logic.MouseDown(press.left, press.ctrl);
        EXPECT_EQ(Expanded, press.toggles ? !before : before);
        EXPECT_EQ(window.panelShown, Expanded);
    }
    logic.ExpandOrFold();
    EXPECT_TRUE(Expanded);
    EXPECT_TRUE(window.panelShown);
    logic.ExpandOrFold();
    EXPECT_FALSE(Expanded);
    EXPECT_FALSE(window.panelShown);
}

TEST_F(WindowLogicTest, AWindowGoneHearsNoMoreFromTheRecorder) {
    Load(1);
    {
        FakeWindow other;
        MainWindowLogic gone(other);
        gone.Start();
    }
    EXPECT_FALSE(TheRecorder->OnChange);
    SetRepeat(3);
    TheRecorder->Play();
    EXPECT_EQ(sim.RunPlayback(), 1u);
    EXPECT_EQ(Repeat(), 3);
}

} // namespace
