// A fresh main window, shown and active, for every test, on a simulated journal, with the
// errors that the program would show in message boxes collected instead.
#pragma once

#include "belvo_application.h"
#include "bv_main.h"
#include "real_input.h"
#include "sim/simulated_journal.h"

#include <QString>
#include <QStringList>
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
    RealInput input;
    std::unique_ptr<TbvMainForm> form;
    std::vector<QString> errorTitles;
    std::vector<QString> errors;
};
