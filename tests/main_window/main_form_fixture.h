// The main window on a simulated journal, with the helpers that its tests share.
#pragma once

#include "backends/sim/simulated_journal.h"
#include "main_window/file_dialog.h"
#include "shown_main_form.h"

#include <QApplication>
#include <QFileDialog>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class MainFormTest : public ShownMainForm {
public:
    void TearDown() override {
        ShownMainForm::TearDown();
        FileDialog::SetRunner(nullptr);
    }

    template <typename Widget = QWidget> Widget* Find(const char* name) const {
        auto* widget = form->findChild<Widget*>(QString::fromLatin1(name));
        EXPECT_NE(widget, nullptr) << name;
        return widget;
    }

    // Puts `count` key records 100 ms apart into the recording, as a load would.
    void Load(int count) {
        TheRecorder->Stream.Clear();
        for (int i = 0; i < count; ++i)
            TheRecorder->Stream.AppendRecord(
                EventRecord{WM_KEYDOWN, 0x1E41, 0x1E, static_cast<DWORD>(i * 100), 0});
    }

    // Records `count` key events with the window's record and stop buttons.
    void Record(int count) {
        input.Click(Find("BTNKayit"), QPoint(20, 10));
        ASSERT_TRUE(input.Settle());
        for (int i = 0; i < count; ++i) {
            sim.Advance(37);
            sim.Input(i % 2 ? WM_KEYUP : WM_KEYDOWN, 0x1E41 + (i << 16), 0x1E, i);
        }
        input.Click(Find("BTNDurdur"), QPoint(20, 10));
        ASSERT_TRUE(input.Settle());
    }

    // Clicks `button` and, once the file dialog it opens holds the keyboard, runs `use` on it
    // from inside the dialog's own loop.
    void UseFileDialog(const char* button, const std::function<void(QFileDialog&)>& use) {
        bool used = false;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            driver.stop();
            EXPECT_TRUE(input.WaitForKeyboardFocus(dialog));
            use(*dialog);
            used = true;
        });
        driver.start(20);
        // A dialog closed just before gives the keyboard back only once the window manager
        // has seen to it; a click before that may not reach the button.
        ASSERT_TRUE(input.WaitForKeyboardFocus(form.get()));
        input.Click(Find(button), QPoint(20, 10));
        ASSERT_TRUE(input.Settle());
        ASSERT_TRUE(QTest::qWaitFor([&] { return used; }));
    }

    QString WindowCaption() const { return form->windowTitle(); }
    // The names of the recorder buttons that are enabled, in the window's order.
    QStringList EnabledButtons() const {
        QStringList names;
        for (const char* name : {"BTNKayit", "BTNDurdur", "BTNKaydet", "BTNCalis", "BTNYukle"}) {
            if (Find(name)->isEnabled())
                names << QString::fromLatin1(name);
        }
        return names;
    }

    SimulatedJournal sim;
};
