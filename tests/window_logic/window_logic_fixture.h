// The window's logic on a simulated journal with a fake window, for every test a fresh
// TheRecorder and a settings file in a folder of the test's own. Failures are shown as the
// program shows them; messages the system posts are delivered when the test says so.
#pragma once

#include "backends/sim/simulated_journal.h"
#include "fake_window.h"
#include "temporary_folder.h"
#include "test_recorder.h"
#include "window_logic/command.h"
#include "window_logic/error_text.h"
#include "window_logic/main_window_logic.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>
#include <vector>

constexpr UINT KeyA = 0x1E41; // scan code 0x1E, virtual key 'A'

inline const std::string Idle = "B e k l i y o r . . .";
inline const std::string Recording = "K a y d e d i y o r . . .";
inline const std::string Playing = "Ç a l ı ş ı y o r . . .";

class WindowLogicTest : public ::testing::Test {
public:
    void SetUp() override {
        RenewRecorder();
        IniFileName = folder / "Belvo.ini";
        SetRecorderErrorReport([this](const std::string& message) { Show(message); });
        SetAppMessageSink([this](UINT message) { posted.push_back(message); });
        // A window as newly made, also when a test starts over.
        window = FakeWindow();
        window.logic = &logic;
        logic.Start();
    }
    void TearDown() override {
        QuietRecorder();
        SetAppMessageSink(nullptr);
        SetRecorderErrorReport(nullptr);
        TakeCommandFailure();
    }

    // Runs a command as the window does: what it raises is shown once it is done.
    void Run(const std::function<void()>& command) {
        RunCommand(command);
        if (const std::exception_ptr failure = TakeCommandFailure()) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                Show(e.what());
            }
        }
    }

    // The program's display of a failure: the window brought up to date first.
    void Show(const std::string& message) {
        RunFailureRefresh();
        errors.push_back(ErrorMessageText(message));
    }

    // The messages the system posted, handed to the window as the program's loop does.
    void DeliverPosted() {
        for (const UINT message : std::exchange(posted, {}))
            Run([this, message] { logic.AppMessage(message); });
    }

    // Records `count` key events with the record and stop commands.
    void Record(int count) {
        Run([this] { logic.Record(); });
        for (int i = 0; i < count; ++i) {
            sim.Advance(37);
            sim.Input(i % 2 ? WM_KEYUP : WM_KEYDOWN, KeyA, 0x1E);
        }
        Run([this] { logic.Stop(); });
    }

    // Puts `count` key records 100 ms apart into the recording, as a load would.
    void Load(int count) {
        TheRecorder->Stream.Clear();
        for (int i = 0; i < count; ++i)
            TheRecorder->Stream.AppendRecord(
                EventRecord{WM_KEYDOWN, KeyA, 0x1E, static_cast<DWORD>(i * 100), 0});
    }

    int Repeat() const { return window.boxes.at(WindowBox::Repeat); }
    void SetRepeat(int value) { window.boxes[WindowBox::Repeat] = value; }

    SimulatedJournal sim;
    TemporaryFolder folder;
    FakeWindow window;
    MainWindowLogic logic{window};
    std::vector<std::string> errors;
    std::vector<UINT> posted;
};
