/*
 * The Linux side of the user's base folders: it resolves XDG folders from the environment and
 * makes folder chains that only their owner may enter.
 */
#include "storage/xdg_folder.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

std::filesystem::path XdgFolder(const char* variable, const char* fallback) {
    const char* xdg = std::getenv(variable);
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    // When HOME is unset or relative, the home folder comes from the user database, else "/".
    if (!home || home[0] != '/') {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : "/";
    }
    return std::filesystem::path(home) / fallback;
}

MadeFolder MakeOwnerOnlyFolders(const std::filesystem::path& folder) {
    std::filesystem::path made;
    for (const std::filesystem::path& part : folder) {
        made /= part;
        // mkdir goes part by part from the root, so "/" itself gives EEXIST, which is passed over.
        // The 0700 mode is also narrowed by the umask.
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return {errno, made};
    }
    return {};
}
