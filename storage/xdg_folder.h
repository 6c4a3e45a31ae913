// The user's base folders as the XDG rules name them: $XDG_CONFIG_HOME, $XDG_STATE_HOME, ...
#pragma once

#include <filesystem>

// The folder in the environment variable `variable` when it holds an absolute path (the
// rules ignore any other), otherwise `fallback` under the home folder ($HOME, or the user
// database's when that is not an absolute path either).
std::filesystem::path XdgFolder(const char* variable, const char* fallback);

// What making a folder came to: `error` 0 when it is there, otherwise the system's error
// number for `failed`, the first folder on the way that could not be made.
struct MadeFolder {
    int error = 0;
    std::filesystem::path failed;
};

// Makes every missing folder on the way to `folder` for its owner alone (0700), as the rules
// ask of the folders they name; folders that are there already are left as they are.
MadeFolder MakeOwnerOnlyFolders(const std::filesystem::path& folder);
