// The window's flat buttons. They have no window of their own: the main window draws them
// and takes their mouse presses, so that a press on a disabled one reaches the window's
// background like any other (the window folds its panel on Ctrl+left click there).
#pragma once

#include "win32_window/window_actions.h"

#include <windows.h>

#include <string>

struct FlatButton {
    RECT bounds;
    // "&" marks the letter that Alt presses it with.
    std::wstring caption;
    WindowCommand command;
    bool enabled = true;
};

enum class FlatButtonLook { Flat, Raised, Sunken };

// Draws the caption centred on the window's background, grey and embossed when disabled;
// raised while the mouse is over it, sunken while pressed.
void PaintFlatButton(HDC dc, const FlatButton& button, FlatButtonLook look);

// The letter after "&", in upper case, or 0.
wchar_t Mnemonic(const std::wstring& caption);
