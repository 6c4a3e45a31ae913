#include "storage/ini_file_name.h"

#include "storage/xdg_folder.h"

#include <filesystem>
#include <unistd.h>

namespace {

bool WritableFolder(const std::filesystem::path& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK) == 0;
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
    return (XdgFolder("XDG_CONFIG_HOME", ".config") / "belvo" / name).string();
}

std::string ProgramIniFileName() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return IniFileNameFor(error ? std::string("Belvo") : executable.string());
}
