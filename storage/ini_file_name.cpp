#include "storage/ini_file_name.h"

#include "storage/xdg_folder.h"

#include <filesystem>
#include <unistd.h>

namespace {

bool WritableFolder(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK) == 0;
}

// The folders installed programs live in: the one `cmake --install` uses and the system's own.
// Root can write them, yet a settings file there would belong to no package and outlive it.
bool ProgramsFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::weakly_canonical(folder, error);
    for (const char* programs : {BELVO_INSTALL_BINDIR, "/bin", "/sbin", "/usr/bin", "/usr/sbin",
                                 "/usr/local/bin", "/usr/local/sbin", "/usr/games",
                                 "/usr/local/games"}) {
        if (!error && real == std::filesystem::weakly_canonical(programs, error))
            return true;
    }
    return false;
}

} // namespace

std::string IniFileNameFor(const std::string& executable) {
    std::filesystem::path name = std::filesystem::path(executable).filename();
    const std::string base = name.string();
    const auto dot = base.rfind('.');
    name = (dot == std::string::npos ? base : base.substr(0, dot)) + ".ini";
    const std::filesystem::path folder = std::filesystem::path(executable).parent_path();
    if (WritableFolder(folder) && !ProgramsFolder(folder))
        return (folder / name).string();
    return (XdgFolder("XDG_CONFIG_HOME", ".config") / "belvo" / name).string();
}

std::string ProgramIniFileName() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return IniFileNameFor(error ? std::string("Belvo") : executable.string());
}
