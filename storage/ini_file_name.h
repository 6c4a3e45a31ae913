// The settings file's name: the executable's path with its extension replaced by ".ini"
// (added when it has none: "Belvo" gives "Belvo.ini"). Where the executable's folder cannot
// be written, or is a folder of installed programs (/usr/bin, /usr/local/bin, the install
// prefix's bin folder: not even root writes there), the same file name in belvo/ under the
// user's configuration folder ($XDG_CONFIG_HOME, by default ~/.config) instead.
#pragma once

#include <string>

std::string IniFileNameFor(const std::string& executable);

// For the running program, whose path the system gives (/proc/self/exe), so it is known
// before any application object exists.
std::string ProgramIniFileName();
