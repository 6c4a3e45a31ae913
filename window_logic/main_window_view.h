// What the main window's logic asks of whatever draws the window (the Qt form, a native
// window): a few plain calls, all made on the user-interface thread. Texts are UTF-8; file
// names are the bytes the file system takes (UTF-8 on Windows).
#pragma once

#include "window_logic/number_list_fill.h"

#include <optional>
#include <string>

// The recorder's buttons.
enum class WindowButton {
    Record, // BTNKayit
    Stop,   // BTNDurdur
    Save,   // BTNKaydet
    Play,   // BTNCalis
    Load,   // BTNYukle
};

// The number boxes (see number_boxes.h for their ranges).
enum class WindowBox {
    Speed,     // SpinEdit1
    Repeat,    // SpinEdit
    Start,     // spStart
    Increment, // spIncrement
    Stop,      // spStop
};

// The two file dialogs.
enum class WindowFileDialog {
    Open, // OpenDlg: filters "*.rec" and "Tüm Belgeler (*.*)"
    Save, // SaveDlg: filters "*.rec" and "*.*"; replaces a file without asking
};

class MainWindowView {
public:
    virtual ~MainWindowView() = default;

    virtual void SetCaption(const std::string& caption) = 0;
    virtual void EnableButton(WindowButton button, bool enabled) = 0;

    // The box's value: the number its text stands for, or the box's minimum for a text that
    // is not a number (empty, a lone sign), unclamped while the user types.
    virtual int BoxValue(WindowBox box) const = 0;
    // Shows `value`, which the logic has kept within the box's range. A change of the speed
    // box's text, typed or set, is handed back to the logic (MainWindowLogic::SpeedChanged).
    virtual void SetBoxValue(WindowBox box, int value) = 0;

    // The number list's pattern, edPattern's text.
    virtual std::string PatternText() const = 0;
    // The number list editor, Memo.
    virtual NumberListEditor& NumberList() = 0;

    // Shows the file dialog modally, starting at `startName` (none when empty); the chosen
    // file, or nothing when the user cancelled.
    virtual std::optional<std::string> AskFileName(WindowFileDialog dialog,
                                                   const std::string& startName) = 0;

    // Unfolds the number list panel below the window (true), or folds it in: the client
    // height grows or shrinks by the panel's height.
    virtual void ShowPanel(bool shown) = 0;
};
