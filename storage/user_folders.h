// Where Belvo keeps its files for the user, one version for each system: on Linux the XDG
// base folders, on Windows the user's application data folders.
#pragma once

#include <string>

// The running program's file, which the system gives (/proc/self/exe, GetModuleFileName),
// so it is known before any application object exists; "Belvo" when it cannot tell.
std::string ProgramFileName();

// The settings file's folder where the program's own cannot be written: belvo/ under
// $XDG_CONFIG_HOME (by default ~/.config), or Belvo\ under %APPDATA%.
std::string FallbackSettingsFolder();
