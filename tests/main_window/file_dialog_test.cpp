// The real file dialog, used with real keys as a user uses it: nothing of it may stay on the
// screen, or keep the keyboard, once a file is chosen.
#include "main_form_fixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QWindow>

#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

// Opens the file write-only and replaces any earlier contents with `bytes`; a failed open returns
// from this helper only, so the test itself keeps running.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// How many of the program's windows other than `except` the X server shows: windows that Qt
// has hidden may still be on the screen.
int ViewableWindowsBesides(const QWidget* except) {
    // Opens its own connection to the display named by the environment and closes it before
    // returning, so each poll asks the X server afresh; a window whose attributes cannot be read
    // is not counted.
    Display* display = XOpenDisplay(nullptr);
    int viewable = 0;
    for (const QWindow* window : QGuiApplication::allWindows()) {
        XWindowAttributes attributes{};
        if (window->winId() != except->winId() &&
            XGetWindowAttributes(display, window->winId(), &attributes) &&
            attributes.map_state == IsViewable)
            ++viewable;
    }
    XCloseDisplay(display);
    return viewable;
}

// Collects the class names of the shown top-level widgets so that a failed wait can print which
// widget is still up.
QStringList VisibleTopLevelWidgets() {
    QStringList names;
    for (const QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            names << QString::fromLatin1(widget->metaObject()->className());
    }
    return names;
}

class RealFileDialogTest : public MainFormTest {
public:
    // Each test here starts with no runner set, which is the same state the fixture's TearDown
    // leaves behind.
    void SetUp() override {
        MainFormTest::SetUp();
        FileDialog::SetRunner(nullptr);
    }
};

TEST_F(RealFileDialogTest, ANameTypedWhileTheCompletionListShowsLeavesNothingOfTheDialogBehind) {
    WriteFile(Path("macro.rec"), QByteArray(40, '\x01'));
    WriteFile(Path("other.rec"), QByteArray(20, '\x02'));
    // The ini remembers other.rec as the last file, so the dialog opens with that name. Typing
    // macro.rec over it, together with the two different file sizes, shows which file the dialog
    // actually used.
    WriteFile(QString::fromStdString(IniFileName),
              "[LastFile]\n1=" + Path("other.rec").toUtf8() + "\n");
    struct Case {
        const char* button;
        int recorded; // records made before the dialog is used
        qsizetype fileSize;
        std::size_t recordingSize;
    };
    // Loading leaves macro.rec at 40 bytes and makes the recording 40 bytes. Saving after three
    // records writes the 60-byte recording over macro.rec.
    const Case cases[] = {{"BTNYukle", 0, 40, 40}, {"BTNKaydet", 3, 60, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        if (c.recorded > 0)
            Record(c.recorded);
        UseFileDialog(c.button, [&](QFileDialog& dialog) {
            auto* completer = dialog.findChild<QCompleter*>();
            ASSERT_NE(completer, nullptr);
            // The name edit starts with the remembered name selected: typing replaces it.
            for (const unsigned long key :
                 {XK_m, XK_a, XK_c, XK_r, XK_o, XK_period, XK_r, XK_e, XK_c})
                input.KeyClick(key);
            ASSERT_TRUE(input.Settle());
            // Waiting until the completion popup is visible makes Return arrive while the list is
            // still open, which is the case the test name describes.
            ASSERT_TRUE(QTest::qWaitFor([&] { return completer->popup()->isVisible(); }));
            input.KeyClick(XK_Return);
            ASSERT_TRUE(input.Settle());
        });
        EXPECT_EQ(errors, std::vector<QString>{});
        EXPECT_EQ(QFile(Path("macro.rec")).size(), c.fileSize);
        EXPECT_EQ(TheRecorder->Stream.Size(), c.recordingSize);

        // Qt must show only the main form, and the X server must map nothing else; the second wait
        // catches windows that Qt has hidden but the server still shows.
        EXPECT_TRUE(QTest::qWaitFor([&] { return VisibleTopLevelWidgets().size() == 1; }))
            << VisibleTopLevelWidgets().join(u' ').toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return ViewableWindowsBesides(form.get()) == 0; }));
        // The next key is the window's.
        QSignalSpy plays(Find<QAction>("PlayMakro"), &QAction::triggered);
        // F9 should trigger PlayMakro exactly once, which proves the keyboard is back with the
        // main window and not with a leftover popup.
        EXPECT_TRUE(input.WaitForKeyboardFocus(form.get()));
        input.KeyClick(XK_F9);
        ASSERT_TRUE(input.Settle());
        EXPECT_EQ(plays.count(), 1);
        // Rebuilds the form so that the next case opens its dialog from a fresh window.
        TearDown();
        SetUp();
    }
}

TEST_F(RealFileDialogTest, TheDialogsSpeakTurkish) {
    struct Case {
        const char* button;
        QStringList texts; // title, the two buttons, the three field captions
    };
    // Only the title and the accept button depend on the mode; Cancel and the three labels read
    // the same in both cases. The '&' marks are kept as Qt stores them.
    const Case cases[] = {
        {"BTNYukle", {"Aç", "&Aç", "İptal", "Arama konumu:", "Dosya a&dı:", "Dosyaların türü:"}},
        {"BTNKaydet",
         {"Farklı Kaydet", "&Kaydet", "İptal", "Arama konumu:", "Dosya a&dı:", "Dosyaların türü:"}},
    };
    Record(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        QStringList texts;
        UseFileDialog(c.button, [&](QFileDialog& dialog) {
            auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
            ASSERT_NE(buttons, nullptr);
            // Choosing the accept button from the dialog's mode lets one lambda serve both the
            // open and the save case.
            const auto accept = dialog.acceptMode() == QFileDialog::AcceptOpen
                                    ? QDialogButtonBox::Open
                                    : QDialogButtonBox::Save;
            texts << dialog.windowTitle() << buttons->button(accept)->text()
                  << buttons->button(QDialogButtonBox::Cancel)->text();
            for (const char* label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
                texts << dialog.findChild<QLabel*>(label)->text();
            // Escape cancels the dialog so that the loop can open the next one.
            input.KeyClick(XK_Escape);
            ASSERT_TRUE(input.Settle());
        });
        EXPECT_EQ(texts, c.texts);
    }
}

} // namespace
