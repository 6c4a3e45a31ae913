// The window driving the recorder on a simulated journal: commands, caption and buttons,
// repetition, the speed box, the system's cancel and shutdown.
#include "main_form_fixture.h"

#include "base/exception.h"
#include "widgets/number_box.h"

#include <QAction>
#include <QMenu>
#include <QMessageBox>
#include <QTimer>

#include <X11/keysym.h>

#include <functional>

namespace {

// Captions are compared verbatim with WindowCaption(), spaced letters included.
const QString Idle = QStringLiteral("B e k l i y o r . . .");
const QString Recording = QStringLiteral("K a y d e d i y o r . . .");
const QString Playing = QStringLiteral("Ç a l ı ş ı y o r . . .");
const QStringList IdleWithRecording{"BTNKayit", "BTNKaydet", "BTNCalis", "BTNYukle"};
const QStringList IdleWithoutRecording{"BTNKayit", "BTNYukle"};

constexpr UINT CtrlBreak = 0x4603;

class RecorderCommandsTest : public MainFormTest {
public:
    // SpinEdit is the repeat count and SpinEdit1 the speed, which starts at 100.
    NumberBox* Repeat() const { return Find<NumberBox>("SpinEdit"); }
    NumberBox* Speed() const { return Find<NumberBox>("SpinEdit1"); }
    void ClickButton(const char* name) {
        input.Click(Find(name), QPoint(20, 10));
        ASSERT_TRUE(input.Settle());
    }
    void PressF9() {
        input.KeyClick(XK_F9);
        ASSERT_TRUE(input.Settle());
    }
    // Lets the application's loop deliver what the system posted.
    static void DeliverPosted() { QCoreApplication::processEvents(); }
};

TEST_F(RecorderCommandsTest, AfterStartTheWindowWaitsWithRecordAndLoadOnly) {
    EXPECT_EQ(WindowCaption(), Idle);
    EXPECT_EQ(EnabledButtons(), IdleWithoutRecording);
    // The speed box and the recorder agree on 100 from the start.
    EXPECT_EQ(Speed()->text(), "100");
    EXPECT_EQ(TheRecorder->Speed, 100);
    EXPECT_TRUE(Find<QAction>("PlayMakro")->isEnabled());
}

TEST_F(RecorderCommandsTest, CaptionAndButtonsFollowEachState) {
    ClickButton("BTNKayit");
    EXPECT_TRUE(sim.IsHooked(WH_JOURNALRECORD));
    EXPECT_EQ(WindowCaption(), Recording);
    EXPECT_EQ(EnabledButtons(), QStringList{"BTNDurdur"});

    // A key down, sim.Advance(150), then a key up make two records (40 bytes), which playback
    // later injects as 2.
    sim.Input(WM_KEYDOWN, 0x1E41, 0x1E);
    sim.Advance(150);
    sim.Input(WM_KEYUP, 0x1E41, 0x1E);
    ClickButton("BTNDurdur");
    EXPECT_FALSE(sim.IsHooked(WH_JOURNALRECORD));
    EXPECT_EQ(TheRecorder->Stream.Size(), 40u);
    EXPECT_EQ(WindowCaption(), Idle);
    EXPECT_EQ(EnabledButtons(), IdleWithRecording);

    ClickButton("BTNCalis");
    EXPECT_TRUE(sim.IsHooked(WH_JOURNALPLAYBACK));
    EXPECT_EQ(WindowCaption(), Playing);
    EXPECT_TRUE(EnabledButtons().isEmpty());
    // RunPlayback plays to the end and returns 2, one per record, after which the window is idle
    // again.
    EXPECT_EQ(sim.RunPlayback(), 2u);
    EXPECT_EQ(WindowCaption(), Idle);
    EXPECT_EQ(EnabledButtons(), IdleWithRecording);

    // A new recording replaces the old one; stopped at once, it leaves nothing to play.
    ClickButton("BTNKayit");
    ClickButton("BTNDurdur");
    EXPECT_EQ(TheRecorder->Stream.Size(), 0u);
    EXPECT_EQ(EnabledButtons(), IdleWithoutRecording);
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecorderCommandsTest, RepeatCountGivesItsPlaybacksAndEndsAtOne) {
    struct Case {
        int count;
        std::size_t playbacks;
    };
    // F9 takes one off the count before playing, and each return to idle restarts while the count
    // is above 1. Count 5: F9 takes it to 4, then restarts take it 4→3, 3→2 and 2→1, giving four
    // playbacks of three records, 12 injections. Counts 1 and 2 both give one playback.
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{3, 2}, Case{5, 4}}) {
        SCOPED_TRACE(c.count);
        Load(3);
        // Injections from the previous case are cleared so this case's count starts from zero.
        sim.ClearInjections();
        Repeat()->SetValue(c.count);
        PressF9();
        EXPECT_EQ(sim.RunPlayback(), 3 * c.playbacks);
        EXPECT_EQ(Repeat()->text(), "1");
        EXPECT_EQ(WindowCaption(), Idle);
        EXPECT_EQ(EnabledButtons(), IdleWithRecording);
        EXPECT_FALSE(sim.IsHooked(WH_JOURNALPLAYBACK));
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecorderCommandsTest, BetweenRepeatedRunsTheCaptionShowsPlayingAndTheButtonsIdle) {
    Load(2);
    Repeat()->SetValue(3);
    PressF9();
    // F9 has already taken the count from 3 to 2.
    EXPECT_EQ(Repeat()->text(), "2");
    ASSERT_TRUE(sim.PlayNext());
    ASSERT_TRUE(sim.PlayNext()); // the first run ends; the second starts from the refresh
    EXPECT_TRUE(sim.IsHooked(WH_JOURNALPLAYBACK));
    EXPECT_EQ(TheRecorder->State, rsPlaying);
    EXPECT_EQ(WindowCaption(), Playing);
    // Between runs the buttons show idle with a recording, even though the caption reads playing.
    EXPECT_EQ(EnabledButtons(), IdleWithRecording);
    EXPECT_EQ(Repeat()->text(), "1");
}

TEST_F(RecorderCommandsTest, EveryReturnToIdleRestartsWhileTheCountIsAboveOne) {
    struct Case {
        const char* name;
        std::function<void(RecorderCommandsTest&)> start;
        std::function<void(RecorderCommandsTest&)> end;
        const char* countAfter;
    };
    const auto record = [](RecorderCommandsTest& t) {
        t.ClickButton("BTNKayit");
        t.sim.Input(WM_KEYDOWN, 0x1E41, 0x1E);
    };
    const auto play = [](RecorderCommandsTest& t) {
        t.Load(4);
        t.PressF9();
    };
    // A finished recording is also a return to idle. With count 3, stopping or cancelling a
    // recording restarts playback of what was just recorded and leaves 2. The cancelled playback
    // was started by F9, which had already taken 3 to 2, so its restart leaves 1.
    const Case cases[] = {
        {"stop button", record, [](RecorderCommandsTest& t) { t.ClickButton("BTNDurdur"); }, "2"},
        {"Ctrl+Break", record,
         [](RecorderCommandsTest& t) { t.sim.Input(WM_KEYDOWN, CtrlBreak, 0x46); }, "2"},
        {"system cancels the recording", record,
         [](RecorderCommandsTest& t) {
             // Ctrl+Esc makes the system post its cancel; DeliverPosted then lets the
             // application's loop hand it to the window.
             t.sim.PressCtrlEsc();
             DeliverPosted();
         },
         "2"},
        {"system cancels the playback", play,
         [](RecorderCommandsTest& t) {
             t.sim.PressCtrlEsc();
             DeliverPosted();
         },
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // Each case gets a fresh window with count 3 set before it starts.
        Repeat()->SetValue(3);
        c.start(*this);
        c.end(*this);
        EXPECT_TRUE(sim.IsHooked(WH_JOURNALPLAYBACK));
        EXPECT_EQ(TheRecorder->State, rsPlaying);
        EXPECT_EQ(WindowCaption(), Playing);
        EXPECT_EQ(EnabledButtons(), IdleWithRecording);
        EXPECT_EQ(Repeat()->text(), c.countAfter);
        EXPECT_TRUE(errors.empty());
    }
}

TEST_F(RecorderCommandsTest, F9WhileRecordingWithRepeatsFailsWhileTheRestartedPlaybackRuns) {
    Repeat()->SetValue(2);
    ClickButton("BTNKayit");
    // This one key down is the single record the restarted playback injects below.
    sim.Input(WM_KEYDOWN, 0x1E41, 0x1E);
    PressF9();
    EXPECT_EQ(errors, std::vector<QString>{"Recorder: Not ready to play."});
    // The error box carries the application's title.
    EXPECT_EQ(errorTitles, std::vector<QString>{App()->Title()});
    EXPECT_TRUE(sim.IsHooked(WH_JOURNALPLAYBACK));
    EXPECT_EQ(WindowCaption(), Playing);
    EXPECT_EQ(EnabledButtons(), IdleWithRecording);
    EXPECT_EQ(Repeat()->text(), "1");
    EXPECT_EQ(sim.RunPlayback(), 1u);
    EXPECT_EQ(WindowCaption(), Idle);
}

TEST_F(RecorderCommandsTest, F9WithNothingToPlayShowsTheErrorAndChangesNothing) {
    Repeat()->SetValue(4);
    PressF9();
    EXPECT_EQ(errors, std::vector<QString>{"Recorder: Nothing to play."});
    // A failed F9 leaves the count untouched.
    EXPECT_EQ(Repeat()->text(), "4");
    EXPECT_EQ(WindowCaption(), Idle);
    EXPECT_EQ(EnabledButtons(), IdleWithoutRecording);
}

TEST_F(RecorderCommandsTest, ARestartThatFailsInsideTheCallbackIsShownAfterItReturns) {
    Load(1);
    Repeat()->SetValue(3);
    PressF9();
    // The next hook install fails; that install is the restart tried when the single record
    // finishes playing.
    sim.FailHookInstalls(1);
    EXPECT_EQ(sim.RunPlayback(), 1u);
    // Nothing is shown while RunPlayback runs: the failure is reported only once posted events are
    // delivered.
    EXPECT_TRUE(errors.empty());
    // F9 took 3 to 2, and the failed restart took nothing more.
    EXPECT_EQ(Repeat()->text(), "2");
    // The failed restart skipped the buttons: they stay as the playback left them.
    EXPECT_EQ(WindowCaption(), Idle);
    EXPECT_TRUE(EnabledButtons().isEmpty());
    DeliverPosted();
    EXPECT_EQ(errors, std::vector<QString>{"Playback hook cannot be created."});
    // Once it is shown, play and save follow the recording; the others keep their states.
    EXPECT_EQ(EnabledButtons(), (QStringList{"BTNKaydet", "BTNCalis"}));
}

TEST_F(RecorderCommandsTest, ARestartThatFailsAfterTheSystemsCancelLeavesPlayAndSaveUsable) {
    Load(2);
    Repeat()->SetValue(3);
    PressF9();
    // One record plays, then the next install fails. Ctrl+Esc cancels the playback, and its
    // restart hits that failure.
    ASSERT_TRUE(sim.PlayNext());
    sim.FailHookInstalls(1);
    sim.PressCtrlEsc();
    DeliverPosted();
    EXPECT_EQ(errors, std::vector<QString>{"Playback hook cannot be created."});
    EXPECT_EQ(TheRecorder->State, rsIdle);
    EXPECT_EQ(WindowCaption(), Idle);
    EXPECT_EQ(EnabledButtons(), (QStringList{"BTNKaydet", "BTNCalis"}));
    // The count stays as F9 left it; the failed restart used up no run.
    EXPECT_EQ(Repeat()->text(), "2");
}

TEST_F(RecorderCommandsTest, SpeedBoxSetsTheSpeedAsTypedAndClampsWhenLeft) {
    struct Case {
        const char* name;
        std::function<void(NumberBox*)> type;
        int speedWhileTyping;
        const char* textAfterLeaving;
        int speedAfterLeaving;
    };
    // Selects the box's text first so the typed keys replace it.
    const auto typed = [](const char* keys) {
        return [keys](NumberBox* box) {
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(keys));
        };
    };
    // Expected: 500 reaches the recorder while typing and is clamped to 100 only on leaving the
    // box. 0 is not taken, so the speed stays 100 until leaving sets 1. Typing a sign before 5
    // leaves the speed at 5. An empty box or a lone sign give 1 and keep their text after leaving.
    const Case cases[] = {
        {"0", typed("0"), 100, "1", 1},
        {"-5 (sign typed before the 5)",
         [](NumberBox* box) {
             box->selectAll();
             QTest::keyClicks(box, "5");
             QTest::keyClick(box, Qt::Key_Home);
             QTest::keyClicks(box, "-");
         },
         5, "1", 1},
        {"empty",
         [](NumberBox* box) {
             box->selectAll();
             QTest::keyClick(box, Qt::Key_Delete);
         },
         1, "", 1},
        {"lone sign", typed("-"), 1, "-", 1},
        {"500", typed("500"), 500, "100", 100},
        {"35", typed("35"), 35, "35", 35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Speed()->setFocus();
        c.type(Speed());
        EXPECT_EQ(TheRecorder->Speed, c.speedWhileTyping);
        // Tab moves focus out of the box, which is when clamping is expected.
        input.KeyClick(XK_Tab);
        ASSERT_TRUE(input.Settle());
        ASSERT_FALSE(Speed()->hasFocus());
        EXPECT_EQ(Speed()->text(), c.textAfterLeaving);
        EXPECT_EQ(TheRecorder->Speed, c.speedAfterLeaving);
    }
}

TEST_F(RecorderCommandsTest, SpeedIsReadForEachRecordOfAPlayback) {
    Load(3);
    Speed()->SetValue(50);
    PressF9();
    ASSERT_TRUE(sim.PlayNext());
    ASSERT_TRUE(sim.PlayNext());
    // Two PlayNext calls inject the first two records; at speed 50 their ticks are expected to be
    // 50 apart.
    const DWORD start = sim.Injections().front().tick;
    EXPECT_EQ(sim.Injections()[1].tick - start, 50u);
}

TEST_F(RecorderCommandsTest, CancelWhileIdleChangesNothing) {
    Load(2);
    Repeat()->SetValue(3);
    // The marker title shows whether the cancel rewrites the caption. It must not, and it must not
    // start playback even with a recording loaded and a count of 3.
    form->setWindowTitle(QStringLiteral("marker"));
    PostAppMessage(WM_CANCELJOURNAL);
    DeliverPosted();
    EXPECT_EQ(WindowCaption(), "marker");
    EXPECT_FALSE(sim.IsHooked(WH_JOURNALPLAYBACK));
    EXPECT_EQ(Repeat()->text(), "3");
    EXPECT_TRUE(errors.empty());
}

TEST_F(RecorderCommandsTest, CancelIsSeenWhileAMessageBoxOrMenuRunsItsOwnLoop) {
    struct Case {
        const char* name;
        std::function<void(QWidget*, const std::function<void()>&)> runNestedLoop;
    };
    const Case cases[] = {
        {"message box",
         [](QWidget* parent, const std::function<void()>& inside) {
             QMessageBox box(QMessageBox::Information, "Belvo", "open", QMessageBox::Ok, parent);
             // singleShot(0) fires inside box.exec()'s own loop, so the cancel is posted and must
             // be delivered by that nested loop. The box is then accepted so exec returns.
             QTimer::singleShot(0, &box, [&] {
                 inside();
                 box.accept();
             });
             box.exec();
         }},
        {"popup menu",
         [](QWidget* parent, const std::function<void()>& inside) {
             QMenu menu(parent);
             menu.addAction("entry");
             QTimer::singleShot(0, &menu, [&] {
                 inside();
                 menu.close();
             });
             menu.exec(parent->mapToGlobal(QPoint(5, 5)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        ClickButton("BTNKayit");
        // Preset to recording, so a cancel that never arrives fails the check.
        TRecorderState stateInsideTheLoop = rsRecording;
        QString captionInsideTheLoop;
        c.runNestedLoop(form.get(), [&] {
            sim.PressCtrlEsc();
            // Only the nested loop runs now: let it deliver the posted cancel.
            const bool stopped = QTest::qWaitFor([] { return TheRecorder->State == rsIdle; });
            stateInsideTheLoop = stopped ? rsIdle : TheRecorder->State;
            captionInsideTheLoop = WindowCaption();
        });
        EXPECT_EQ(stateInsideTheLoop, rsIdle);
        EXPECT_EQ(captionInsideTheLoop, Idle);
        EXPECT_EQ(EnabledButtons(), IdleWithoutRecording);
    }
}

TEST_F(RecorderCommandsTest, ShutdownWhilePlayingOrRecordingLeavesNoHookAndStartsNothing) {
    struct Case {
        const char* name;
        std::function<void(RecorderCommandsTest&)> start;
        bool detachFirst;
    };
    const auto playWithRepeats = [](RecorderCommandsTest& t) {
        t.Load(3);
        t.Repeat()->SetValue(5);
        t.PressF9();
    };
    const auto record = [](RecorderCommandsTest& t) { t.ClickButton("BTNKayit"); };
    const Case cases[] = {
        {"playing, as the program shuts down", playWithRepeats, true},
        {"recording, as the program shuts down", record, true},
        {"playing, window destroyed first", playWithRepeats, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        c.start(*this);
        // Confirms the case left the recorder busy before shutting down.
        ASSERT_NE(TheRecorder->State, rsIdle);
        form->actExitExecute();
        EXPECT_FALSE(form->isVisible());
        // With detachFirst, the recorder is detached and stopped before the window is destroyed;
        // otherwise the window goes first while the recorder is still busy.
        if (c.detachFirst)
            DetachAndStopRecorder();
        form.reset();
        delete TheRecorder; // as the engine's unit is finalised
        TheRecorder = nullptr;
        EXPECT_FALSE(sim.IsHooked(WH_JOURNALPLAYBACK));
        EXPECT_FALSE(sim.IsHooked(WH_JOURNALRECORD));
        EXPECT_TRUE(errors.empty());
        // A fresh recorder for the next case's TearDown and SetUp and for the end of the test.
        TheRecorder = TRecorder::Create();
    }
}

} // namespace
