// The system's open and save dialogs for recording files.
#pragma once

#include "window_logic/main_window_view.h"

#include <windows.h>

#include <optional>
#include <string>

// Shows the dialog modally over `owner`, starting at `startName` (UTF-8, none when empty);
// the chosen file's name in UTF-8, or nothing when the user cancelled.
std::optional<std::string> RunFileDialog(HWND owner, WindowFileDialog dialog,
                                         const std::string& startName);
