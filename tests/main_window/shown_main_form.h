// A fresh TheRecorder and a fresh main window, shown, active and holding the keyboard, for
// every test, on the journal backend that the test has made active; the errors that the
// program would show in message boxes are collected instead, and the settings file is in a
// folder of the test's own.
#pragma once

#include "app/belvo_application.h"
#include "main_window/bv_main.h"
#include "real_input.h"

#include <QString>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

class ShownMainForm : public ::testing::Test {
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
    }

    static BelvoApplication* App() { return static_cast<BelvoApplication*>(qApp); }

    QTemporaryDir folder;
    RealInput input;
    std::unique_ptr<TbvMainForm> form;
    std::vector<QString> errorTitles;
    std::vector<QString> errors;
};
