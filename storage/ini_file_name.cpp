#include "storage/ini_file_name.h"

#include "storage/system_files.h"
#include "storage/user_folders.h"

#include <filesystem>

namespace {

// The folders installed programs live in: the one `cmake --install` uses and the system's own.
// Root can write them, yet a settings file there would belong to no package and outlive it.
bool ProgramsFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::path real = std::filesystem::weakly_canonical(folder, error);
    for (const char* programs :
         {BELVO_INSTALL_BINDIR, "/bin", "/sbin", "/usr/bin", "/usr/sbin", "/usr/local/bin",
          "/usr/local/sbin", "/usr/games", "/usr/local/games"}) {
        if (!error && real == std::filesystem::weakly_canonical(programs, error))
            return true;
    }
    return false;
}

} // namespace

std::string IniFileNameFor(const std::string& executable) {
    const std::filesystem::path program = PathOfName(executable);
    const std::string base = NameOfPath(program.filename());
    const auto dot = base.rfind('.');
    const std::filesystem::path name =
        PathOfName((dot == std::string::npos ? base : base.substr(0, dot)) + ".ini");
    const std::string folder = NameOfPath(program.parent_path());
    if (CanWriteInFolder(folder) && !ProgramsFolder(program.parent_path()))
        return NameOfPath(program.parent_path() / name);
    return NameOfPath(PathOfName(FallbackSettingsFolder()) / name);
}

std::string ProgramIniFileName() {
    return IniFileNameFor(ProgramFileName());
}
