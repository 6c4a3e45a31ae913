/*
 * Finds the running program's path and the per-user folders for fallback settings and recovery
 * files, each a belvo subfolder of an XDG base folder.
 */
#include "storage/user_folders.h"

#include "storage/recovery_file.h"
#include "storage/xdg_folder.h"

#include <filesystem>

std::string ProgramFileName() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("Belvo") : executable.string();
}

std::string FallbackSettingsFolder() {
    return (XdgFolder("XDG_CONFIG_HOME", ".config") / "belvo").string();
}

std::string RecoveryFolder() {
    return (XdgFolder("XDG_STATE_HOME", ".local/state") / "belvo").string();
}
