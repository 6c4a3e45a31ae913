#include "ini/ini_file_name.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace {

bool WritableFolder(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK) == 0;
}

std::filesystem::path ConfigurationFolder() {
    // Relative values are to be ignored, as the XDG rules say.
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') {
        const passwd* user = ::getpwuid(::getuid());
        home = user ? user->pw_dir : "/";
    }
    return std::filesystem::path(home) / ".config";
}

} // namespace

std::string IniFileNameFor(const std::string& executable) {
    std::filesystem::path name = std::filesystem::path(executable).filename();
    const std::string base = name.string();
    const auto dot = base.rfind('.');
    name = (dot == std::string::npos ? base : base.substr(0, dot)) + ".ini";
    const std::filesystem::path folder = std::filesystem::path(executable).parent_path();
    if (WritableFolder(folder))
        return (folder / name).string();
    return (ConfigurationFolder() / "belvo" / name).string();
}

std::string ProgramIniFileName() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return IniFileNameFor(error ? std::string("Belvo") : executable.string());
}
