// How the window program shows a failure, or tells the user something once: a message box
// with an OK button and the error or information icon, titled with the application title.
#pragma once

#include <windows.h>

#include <string>

// The executable's file name up to its first dot, the letters after the first one in lower
// case ("BELVO.EXE" gives "Belvo").
std::wstring ApplicationTitle(const std::wstring& executablePath);

// Show `text` (UTF-8, already worded) over `owner` until the user closes it.
void ShowErrorBox(HWND owner, const std::string& text);
void ShowNoticeBox(HWND owner, const std::string& text);
