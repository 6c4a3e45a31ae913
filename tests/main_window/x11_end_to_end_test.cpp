// The window with the X11 backend on the test's own Xvfb, driven as a user drives it: the
// record button, typing into another window, Ctrl+Break, F9, and what the playback typed;
// the system's cancel (Ctrl+Esc) reaching the window while a message box runs its loop, and
// how Ctrl+Break and Ctrl+Esc end a repeated playback.
#include "journal/event_vocabulary.h"
#include "shown_main_form.h"
#include "widgets/flat_button.h"
#include "widgets/number_box.h"
#include "x11_test_journal.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <vector>

namespace {

std::vector<EventRecord> Records() {
    std::vector<EventRecord> records;
    RecordingStream& stream = TheRecorder->Stream;
    stream.Rewind();
    EventRecord record{};
    while (stream.ReadRecord(record) == sizeof record)
        records.push_back(record);
    return records;
}

bool IsKeyDown(const EventRecord& record, UINT virtualKey) {
    return record.message == WM_KEYDOWN && VirtualKeyOf(record) == virtualKey;
}

// Belvo's window on the X11 backend, with another program's window beside it.
class EndToEnd : public ShownMainForm {
public:
    void SetUp() override {
        SetJournalBackend(&journal.emulation);
        // Away from Belvo's window, which sits in the middle of the screen.
        typed = new QLineEdit(&desktop);
        (new QHBoxLayout(&desktop))->addWidget(typed);
        desktop.setGeometry(40, 40, 220, 40);
        desktop.show();
        ShownMainForm::SetUp();
    }

    // Plays, `repeat` times with F9, a recording that moves the pointer at once and then
    // waits a minute, and returns once the first run has moved the pointer (away from where
    // it is, so that its arrival shows that the run has begun).
    void StartLongPlayback(int repeat) {
        const QPoint spot = QCursor::pos() + QPoint(40, 40);
        RecordingStream& stream = TheRecorder->Stream;
        stream.Clear();
        const auto x = static_cast<UINT>(spot.x());
        const auto y = static_cast<UINT>(spot.y());
        stream.AppendRecord(EventRecord{WM_MOUSEMOVE, x, y, 0, 0});
        stream.AppendRecord(EventRecord{WM_MOUSEMOVE, x + 1, y, 60000, 0});
        form->SpinEdit->SetValue(repeat);
        input.KeyClick(XK_F9);
        ASSERT_TRUE(input.Settle());
        ASSERT_EQ(TheRecorder->State, rsPlaying);
        ASSERT_TRUE(QTest::qWaitFor([spot] { return QCursor::pos() == spot; }));
    }

    X11TestJournal journal;
    QWidget desktop;
    QLineEdit* typed = nullptr;
};

TEST_F(EndToEnd, RecordTypingEndWithCtrlBreakAndPlayItBackWithF9) {
    input.Click(form->BTNKayit, QPoint(20, 10));
    ASSERT_TRUE(input.Settle());
    ASSERT_EQ(TheRecorder->State, rsRecording);
    EXPECT_EQ(form->windowTitle(), "K a y d e d i y o r . . .");

    input.Click(typed, QPoint(10, 10));
    ASSERT_TRUE(input.Settle());
    ASSERT_TRUE(input.WaitForKeyboardFocus(&desktop));
    // A user's pause between the click and the typing: played back, it gives the window
    // time to take the focus before the keys arrive.
    QTest::qWait(300);
    for (const unsigned long key : {XK_b, XK_e, XK_l})
        input.KeyClick(key);
    ASSERT_TRUE(input.Settle());
    EXPECT_EQ(typed->text(), "bel");
    input.KeyClick(XK_Pause, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return TheRecorder->State == rsIdle; }));

    const std::vector<EventRecord> records = Records();
    ASSERT_FALSE(records.empty());
    EXPECT_TRUE(IsKeyDown(records.back(), VK_CANCEL));
    std::vector<UINT> keysDown;
    for (const EventRecord& record : records) {
        for (const UINT key : {UINT('B'), UINT('E'), UINT('L')}) {
            if (IsKeyDown(record, key))
                keysDown.push_back(key);
        }
    }
    EXPECT_EQ(keysDown, (std::vector<UINT>{'B', 'E', 'L'}));
    EXPECT_EQ(form->windowTitle(), "B e k l i y o r . . .");
    EXPECT_TRUE(form->BTNCalis->isEnabled());

    typed->clear();
    form->activateWindow();
    ASSERT_TRUE(input.WaitForKeyboardFocus(form.get()));
    input.KeyClick(XK_F9);
    ASSERT_TRUE(input.Settle());
    EXPECT_EQ(form->windowTitle(), "Ç a l ı ş ı y o r . . .");
    EXPECT_FALSE(form->BTNKayit->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([] { return TheRecorder->State == rsIdle; }, 20000));
    // The last keys played may still be on their way to the window.
    EXPECT_TRUE(QTest::qWaitFor([this] { return typed->text() == "bel"; }));
    EXPECT_EQ(typed->text(), "bel");
    EXPECT_EQ(form->windowTitle(), "B e k l i y o r . . .");
    EXPECT_TRUE(errors.empty());
}

TEST_F(EndToEnd, CtrlEscEndsARecordingAlsoWhileAMessageBoxIsOpen) {
    input.Click(form->BTNKayit, QPoint(20, 10));
    ASSERT_TRUE(input.Settle());
    ASSERT_EQ(TheRecorder->State, rsRecording);

    TRecorderState stateWithTheBoxOpen = rsRecording;
    QString captionWithTheBoxOpen;
    QMessageBox box(QMessageBox::Information, "Belvo", "open", QMessageBox::Ok, form.get());
    QTimer::singleShot(0, &box, [&] {
        ASSERT_TRUE(input.WaitForKeyboardFocus(&box));
        input.KeyClick(XK_Escape, Qt::ControlModifier);
        (void)QTest::qWaitFor([] { return TheRecorder->State == rsIdle; });
        stateWithTheBoxOpen = TheRecorder->State;
        captionWithTheBoxOpen = form->windowTitle();
        box.accept();
    });
    box.exec();
    EXPECT_EQ(stateWithTheBoxOpen, rsIdle);
    EXPECT_EQ(captionWithTheBoxOpen, "B e k l i y o r . . .");
    EXPECT_TRUE(form->BTNKayit->isEnabled());
    EXPECT_TRUE(errors.empty());
}

TEST_F(EndToEnd, CtrlBreakEndsAPlaybackWithAllItsRepetitionsAndCtrlEscOnlyTheCurrentOne) {
    struct Case {
        const char* name;
        unsigned long key;
        int repeat;
        const char* countAfter;
        TRecorderState stateAfter;
        QString caption;
    };
    const Case cases[] = {
        // The return to idle starts nothing: the count is down to the last playback.
        {"Ctrl+Break", XK_Pause, 250, "1", rsIdle, "B e k l i y o r . . ."},
        // The next playback starts at once, a minute before the first would have ended.
        {"Ctrl+Esc", XK_Escape, 5, "3", rsPlaying, "Ç a l ı ş ı y o r . . ."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartLongPlayback(c.repeat));
        ASSERT_EQ(form->SpinEdit->text().toInt(), c.repeat - 1);
        input.KeyClick(c.key, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor(
            [this, &c] {
                return TheRecorder->State == c.stateAfter && form->SpinEdit->text() == c.countAfter;
            },
            10000));
        EXPECT_EQ(form->windowTitle(), c.caption);
    }
    EXPECT_TRUE(errors.empty());
}

} // namespace
