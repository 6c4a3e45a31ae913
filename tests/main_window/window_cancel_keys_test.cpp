// Ctrl+Esc and Ctrl+Break typed into Belvo's window stop a playback as the system's chord
// does when the desktop's journal cannot see the user's keys, and are left to the journal
// when it can, so that they never count twice. Typed as a user types them, on the test's
// own Xvfb; the playback runs on the simulated journal.
#include "app/window_cancel_keys.h"
#include "main_form_fixture.h"
#include "widgets/number_box.h"

#include <QCoreApplication>

#include <X11/keysym.h>

namespace {

class WindowCancelKeysTest : public MainFormTest {
public:
    // Two records a minute apart, played `repeat` times.
    void Play(int repeat) {
        TheRecorder->Stream.Clear();
        TheRecorder->Stream.AppendRecord(EventRecord{WM_KEYDOWN, 0x1E41, 0x1E, 0, 0});
        TheRecorder->Stream.AppendRecord(EventRecord{WM_KEYUP, 0x1E41, 0x1E, 60000, 0});
        Find<NumberBox>("SpinEdit")->SetValue(repeat);
        input.KeyClick(XK_F9);
        ASSERT_TRUE(input.Settle());
        ASSERT_EQ(TheRecorder->State, rsPlaying);
    }

    WindowCancelKeys cancelKeys{sim.Emulation()};
};

TEST_F(WindowCancelKeysTest, TheWindowsChordsStopAPlaybackOnlyWhereTheJournalCannotSeeThem) {
    struct Case {
        const char* name;
        bool journalSeesKeys;
        unsigned long keysym;
        int repeat;
        bool stillPlaying;
    };
    const Case cases[] = {
        {"Ctrl+Esc ends the one playback", false, XK_Escape, 1, false},
        {"Ctrl+Break ends all repetitions", false, XK_Pause, 3, false},
        {"Ctrl+Esc ends only the repetition that runs", false, XK_Escape, 3, true},
        {"the journal's own chords are its own", true, XK_Escape, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim.Device().SetReadsUserKeys(c.journalSeesKeys);
        Play(c.repeat);
        const HHOOK running = TheRecorder->Hook;
        input.KeyClick(c.keysym, Qt::ControlModifier);
        ASSERT_TRUE(input.Settle());
        QCoreApplication::processEvents();
        EXPECT_EQ(TheRecorder->State == rsPlaying, c.stillPlaying);
        // A repetition that was ended gave way to the next, with a hook of its own.
        if (c.stillPlaying && !c.journalSeesKeys) {
            EXPECT_NE(TheRecorder->Hook, running);
        }
        TheRecorder->Stop();
    }
}

} // namespace
