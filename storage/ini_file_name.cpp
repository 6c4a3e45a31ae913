#include "storage/ini_file_name.h"

#include "storage/system_files.h"
#include "storage/user_folders.h"

#include <filesystem>

std::string IniFileNameFor(const std::string& executable) {
    const std::filesystem::path program = PathOfName(executable);
    const std::string base = NameOfPath(program.filename());
    const auto dot = base.rfind('.');
    const std::filesystem::path name =
        PathOfName((dot == std::string::npos ? base : base.substr(0, dot)) + ".ini");
    const std::string folder = NameOfPath(program.parent_path());
    if (CanWriteInFolder(folder))
        return NameOfPath(program.parent_path() / name);
    return NameOfPath(PathOfName(FallbackSettingsFolder()) / name);
}

std::string ProgramIniFileName() {
    return IniFileNameFor(ProgramFileName());
}
