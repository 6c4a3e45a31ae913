/*
 * Resolves an XDG base folder: the variable when it is absolute, else `fallback` under HOME, under
 * the password entry's home folder, or under "/", in that order.
 */
#include "storage/xdg_folder.h"

#include <cstdlib>
#include <pwd.h>
#include <unistd.h>

std::filesystem::path XdgFolder(const char* variable, const char* fallback) {
    const char* xdg = std::getenv(variable);
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : "/";
    }
    return std::filesystem::path(home) / fallback;
}
