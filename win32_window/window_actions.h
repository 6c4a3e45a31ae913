// What the native window's controls, keys and menu ask for, free of <windows.h> and of the
// journal's names (the two cannot share a file): the window calls these, and the program
// hands them to the window's logic.
#pragma once

#include <string>

enum class WindowCommand {
    Record,          // BTNKayit
    Stop,            // BTNDurdur
    Play,            // BTNCalis, F9
    Save,            // BTNKaydet
    Load,            // BTNYukle
    SpeedChanged,    // SpinEdit1's text changed
    WriteNumberList, // B0, Ctrl+Enter
    ExpandOrFold,    // the menu's "Genişlet / Daralt"
};

class WindowActions {
public:
    virtual ~WindowActions() = default;

    // Runs the command; a failure is kept, and shown by ShowKeptFailure.
    virtual void Run(WindowCommand command) = 0;
    // A press on the window's bare background, or on a disabled button.
    virtual void MouseDown(bool leftButton, bool ctrlHeld) = 0;
    // Once the message that ran commands has been handled: shows the failure one of them
    // kept, if any, in a message box.
    virtual void ShowKeptFailure() = 0;
    // The main window is gone: the program ends.
    virtual void WindowClosed() = 0;
    // The user's session ends (logoff, shutdown): the program is ended as soon as this
    // returns, so a recording under way must be kept now.
    virtual void SessionEnding() = 0;
};
