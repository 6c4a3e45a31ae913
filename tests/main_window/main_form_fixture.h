// A fresh main window, shown and active, for every test, on a simulated journal, with the
// errors that the program would show in message boxes collected instead, and the settings
// file in a folder of the test's own.
#pragma once

#include "belvo_application.h"
#include "bv_main.h"
#include "file_dialog.h"
#include "real_input.h"
#include "sim/simulated_journal.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

class MainFormTest : public ::testing::Test {
public:
    void SetUp() override {
        delete TheRecorder;
        TheRecorder = nullptr;
        TheRecorder = TRecorder::Create();
        IniFileName = folder.filePath(QStringLiteral("Belvo.ini")).toStdString();
        errorTitles.clear();
        errors.clear();
        App()->SetErrorBox([this](const QString& title, const QString& text) {
            errorTitles.push_back(title);
            errors.push_back(text);
        });
        form = std::make_unique<TbvMainForm>();
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        ASSERT_TRUE(input.WaitForKeyboardFocus(form.get()));
    }
    void TearDown() override {
        form.reset();
        DetachAndStopRecorder();
        App()->SetErrorBox(nullptr);
        TFileDialog::SetRunner(nullptr);
    }

    static BelvoApplication* App() { return static_cast<BelvoApplication*>(qApp); }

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

    QTemporaryDir folder;
    SimulatedJournal sim;
    RealInput input;
    std::unique_ptr<TbvMainForm> form;
    std::vector<QString> errorTitles;
    std::vector<QString> errors;
};
