// The user's base folders as the XDG rules name them: $XDG_CONFIG_HOME, $XDG_STATE_HOME, ...
#pragma once

#include <filesystem>

// The folder in the environment variable `variable` when it holds an absolute path (the
// rules ignore any other), otherwise `fallback` under the home folder ($HOME, or the user
// database's when that is not an absolute path either).
std::filesystem::path XdgFolder(const char* variable, const char* fallback);
