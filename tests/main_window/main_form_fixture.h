// The main window on a simulated journal, with the helpers that its tests share.
#pragma once

#include "file_dialog.h"
#include "shown_main_form.h"
#include "sim/simulated_journal.h"

#include <QString>
#include <QStringList>

class MainFormTest : public ShownMainForm {
public:
    void TearDown() override {
        ShownMainForm::TearDown();
        TFileDialog::SetRunner(nullptr);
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
                EVENTMSG{WM_KEYDOWN, 0x1E41, 0x1E, static_cast<DWORD>(i * 100), 0});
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
