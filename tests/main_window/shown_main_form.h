// A fresh TheRecorder and a fresh main window, shown, active and holding the keyboard, for
// every test, on the journal backend that the test has made active; the errors that the
// program would show in message boxes are collected instead, and the settings file is in a
// folder of the test's own.
#pragma once

#include "app/belvo_application.h"
#include "main_window/bv_main.h"
#include "real_input.h"
#include "temporary_folder.h"
#include "test_recorder.h"

#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

class ShownMainForm : public ::testing::Test {
public:
    void SetUp() override {
        RenewRecorder();
        IniFileName = folder / "Belvo.ini";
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
    }

    static BelvoApplication* App() { return static_cast<BelvoApplication*>(qApp); }

    // A file in the test's folder; `name` is UTF-8.
    QString Path(const std::string& name) const { return QString::fromStdString(folder / name); }

    TemporaryFolder folder;
    RealInput input;
    std::unique_ptr<TbvMainForm> form;
    std::vector<QString> errorTitles;
    std::vector<QString> errors;
};
