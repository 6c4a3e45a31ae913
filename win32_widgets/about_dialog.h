// The About dialog on Windows: the name and release, the notice of rights, the web link the
// shell opens, and the button that closes it.
#pragma once

#include <windows.h>

// Shows the About dialog modally over `owner`; returns when it is closed (its button, Esc or
// the close button). A new dialog each time; nothing survives between showings.
void ShowAboutDialog(HWND owner);

// The dialog's control ids beside IDOK, its button.
constexpr int AboutNoticeId = 100;
constexpr int AboutLinkId = 101;
