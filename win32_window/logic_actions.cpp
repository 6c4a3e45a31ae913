/*
 * Carries out the window's actions through MainWindowLogic. Each command is mapped to a logic
 * member and run as a command that keeps its failure, and ShowKeptFailure later takes that failure
 * and shows its message through showError_.
 */
#include "win32_window/logic_actions.h"

#include "window_logic/command.h"

#include <exception>

namespace {

// Maps a command to a member pointer; ExpandOrFold, and any value outside the listed cases, fall
// through to ExpandOrFold.
void (MainWindowLogic::*Handler(WindowCommand command))() {
    switch (command) {
    case WindowCommand::Record:
        return &MainWindowLogic::Record;
    case WindowCommand::Stop:
        return &MainWindowLogic::Stop;
    case WindowCommand::Play:
        return &MainWindowLogic::Play;
    case WindowCommand::Save:
        return &MainWindowLogic::Save;
    case WindowCommand::Load:
        return &MainWindowLogic::Load;
    case WindowCommand::SpeedChanged:
        return &MainWindowLogic::SpeedChanged;
    case WindowCommand::WriteNumberList:
        return &MainWindowLogic::WriteNumberList;
    case WindowCommand::ExpandOrFold:
        break;
    }
    return &MainWindowLogic::ExpandOrFold;
}

} // namespace

void LogicActions::Run(WindowCommand command) {
    Command(&logic_, Handler(command))();
}

void LogicActions::MouseDown(bool leftButton, bool ctrlHeld) {
    RunCommand([&] { logic_.MouseDown(leftButton, ctrlHeld); });
}

void LogicActions::ShowKeptFailure() {
    // Only exceptions derived from std::exception are shown, by their what() text; any other kind
    // leaves this method through the rethrow.
    if (const std::exception_ptr kept = TakeCommandFailure()) {
        try {
            std::rethrow_exception(kept);
        } catch (const std::exception& failure) {
            showError_(failure.what());
        }
    }
}
