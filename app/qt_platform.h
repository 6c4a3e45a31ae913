// The window program runs through Qt's X11 platform, also on a Wayland session.
#pragma once

#include <string>

// Makes Qt use its X11 platform. On a Wayland session it returns the one line of warning
// that only X11 programs are recorded there; otherwise an empty string.
std::string UseX11Platform();
