// The native window's actions carried out by the window's logic, each as a command whose
// failure is kept and then shown (see window_logic/command.h).
#pragma once

#include "win32_window/window_actions.h"
#include "window_logic/main_window_logic.h"

#include <functional>
#include <string>

class LogicActions final : public WindowActions {
public:
    // `showError` shows a failure, already worded; `closed` ends the program; `sessionEnding`
    // keeps what the end of the session would lose.
    LogicActions(MainWindowLogic& logic, std::function<void(const std::string&)> showError,
                 std::function<void()> closed, std::function<void()> sessionEnding)
        : logic_(logic), showError_(std::move(showError)), closed_(std::move(closed)),
          sessionEnding_(std::move(sessionEnding)) {}

    void Run(WindowCommand command) override;
    void MouseDown(bool leftButton, bool ctrlHeld) override;
    void ShowKeptFailure() override;
    void WindowClosed() override { closed_(); }
    void SessionEnding() override { sessionEnding_(); }

private:
    MainWindowLogic& logic_;
    std::function<void(const std::string&)> showError_;
    std::function<void()> closed_;
    std::function<void()> sessionEnding_;
};
