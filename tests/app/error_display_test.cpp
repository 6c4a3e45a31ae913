// The one error display: a failed command, or a failure the recorder reports from inside a
// journal callback, becomes one message box with the application title and the period rule.
#include "app/belvo_application.h"
#include "app/error_text.h"
#include "backends/sim/simulated_journal.h"
#include "base/exception.h"
#include "engine/recorder.h"
#include "window_logic/command.h"
#include "window_logic/error_text.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// gtest looks for a PrintTo overload for the value's type, so a failing EXPECT_EQ between two
// QStrings prints both texts in quotes instead of their raw bytes.
void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace {

// The static_cast is only valid while the running application object is a BelvoApplication; the
// tests reach the error box and the title through it.
BelvoApplication* App() {
    return static_cast<BelvoApplication*>(qApp);
}

TEST(ErrorText, ApplicationTitleIsTheNameUpToItsFirstDotWithTheRestInLowerCase) {
    // Each pair is an executable path and the title expected from it: directories are dropped even
    // when they hold dots, and a name that starts with its dot gives an empty title.
    const std::pair<const char*, const char*> cases[] = {
        {"/usr/local/bin/Belvo", "Belvo"},     {"BELVO.EXE", "Belvo"}, {"belvo", "belvo"},
        {"/opt/b.e.l/Belvo.bin.old", "Belvo"}, {"bELVO", "belvo"},     {".hidden", ""},
    };
    for (const auto& [path, title] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ApplicationTitle(QString::fromUtf8(path)), QString::fromUtf8(title));
    }
}

TEST(ErrorText, APeriodFollowsALastCharacterAboveThePeriod) {
    // Each pair is a message and the text shown. A period is added when the last character's code
    // is above that of '.', as for '/', '7', 'Ş' and letters. It is not added after '-', ',', ')',
    // '!', a blank or the period itself, nor to an empty text.
    const std::pair<const char*, const char*> cases[] = {
        {"Recorder: Nothing to play", "Recorder: Nothing to play."},
        {"Recorder: Not ready to play.", "Recorder: Not ready to play."},
        {"Cannot open file /tmp/x.rec", "Cannot open file /tmp/x.rec."},
        {"ends in a slash/", "ends in a slash/."},
        {"ends in 7", "ends in 7."},
        {"ends in Ş", "ends in Ş."},
        {"ends in a dash-", "ends in a dash-"},
        {"ends in a comma,", "ends in a comma,"},
        {"(in brackets)", "(in brackets)"},
        {"Wow!", "Wow!"},
        {"trailing blank ", "trailing blank "},
        {"", ""},
    };
    for (const auto& [message, shown] : cases) {
        SCOPED_TRACE(message);
        EXPECT_EQ(ErrorMessageText(message), shown);
    }
}

class ErrorDisplayTest : public ::testing::Test {
public:
    void SetUp() override {
        // Replaces the message box with a recorder of each title and text, so the tests can count
        // what would have been shown without a modal box stopping them.
        App()->SetErrorBox([this](const QString& title, const QString& text) {
            titles.push_back(title);
            texts.push_back(text);
        });
    }
    // The lambda captures this fixture, so it is removed before the fixture is destroyed.
    void TearDown() override { App()->SetErrorBox(nullptr); }

    std::vector<QString> titles;
    std::vector<QString> texts;
};

TEST_F(ErrorDisplayTest, AFailedCommandIsShownOnceItsEventIsHandledAndTheProgramGoesOn) {
    QPushButton button("play");
    int clicks = 0;
    bool shownBeforeTheClickWasHandled = false;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        RunCommand([&] {
            ++clicks;
            throw Exception("Recorder: Nothing to play");
        });
        // RunCommand has returned but the click is still being handled; if a text for this click
        // is already there, it was shown too early. On the first click, clicks is 1 and texts must
        // still hold 0.
        if (texts.size() != static_cast<std::size_t>(clicks - 1))
            shownBeforeTheClickWasHandled = true;
    });
    button.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&button));
    QTest::mouseClick(&button, Qt::LeftButton);
    QTest::mouseClick(&button, Qt::LeftButton);
    // Two counted clicks show that the first click's exception did not stop the second from being
    // handled.
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(shownBeforeTheClickWasHandled);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "Recorder: Nothing to play.");
    EXPECT_EQ(titles[0], App()->Title());
    // The title is not fixed: it follows the running executable's own path through
    // ApplicationTitle.
    EXPECT_EQ(App()->Title(), ApplicationTitle(QCoreApplication::applicationFilePath()));
}

TEST_F(ErrorDisplayTest, AFailureInsideAJournalCallbackIsShownAfterTheCallbackReturns) {
    SimulatedJournal sim;
    // The old recorder is deleted and the global cleared before Create runs, so TheRecorder never
    // points to a deleted object.
    delete TheRecorder;
    TheRecorder = nullptr;
    TheRecorder = TRecorder::Create();
    // A listener whose restart cannot install its hook, as a repeated playback may fail.
    TheRecorder->OnChange = [](TRecorderState state) {
        if (state == rsIdle)
            throw Exception("Playback hook cannot be created");
    };
    TheRecorder->Stream.AppendRecord(EventRecord{WM_KEYDOWN, 0x1E41, 0x1E, 0, 0});
    TheRecorder->Play();
    EXPECT_EQ(sim.RunPlayback(), 1u);
    // The playback has run and its callback has thrown, yet nothing is shown and the playback hook
    // is already gone; the message appears only once processEvents handles pending events.
    EXPECT_TRUE(texts.empty());
    EXPECT_FALSE(sim.IsHooked(WH_JOURNALPLAYBACK));
    QCoreApplication::processEvents();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], "Playback hook cannot be created.");
    DetachAndStopRecorder();
}

TEST(ErrorDisplay, TheMessageBoxHasTheErrorIconAndAnOkButton) {
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString okCaption;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The timer fires every 10 ms; until ShowError has opened its box there is no active modal
        // widget, and the call returns to try again. Clicking OK closes the box, so ShowError
        // returns and the expectations below can run.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        okCaption = box->button(QMessageBox::Ok)->text();
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(10);
    App()->ShowError(QStringLiteral("JournalHook cannot be created"));
    EXPECT_EQ(title, App()->Title());
    EXPECT_EQ(text, "JournalHook cannot be created.");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // Qt's own words in Turkish too, whatever the user's locale (the tests run under LANG=C).
    EXPECT_EQ(okCaption, "Tamam");
}

} // namespace
