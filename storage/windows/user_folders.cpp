#include "storage/user_folders.h"

#include "storage/recovery_file.h"
#include "system/windows/wide_text.h"

#include <windows.h>

#include <cstdlib>

namespace {

// Belvo's folder in the user's folder that the environment variable names.
std::string BelvoFolderIn(const wchar_t* variable) {
    const wchar_t* folder = ::_wgetenv(variable);
    return folder && *folder ? Utf8Text(folder) + "\\Belvo" : "Belvo";
}

} // namespace

std::string ProgramFileName() {
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, name.data(), DWORD(name.size()));
        if (length == 0)
            return "Belvo";
        if (length < name.size())
            return Utf8Text(std::wstring_view(name.data(), length));
        name.resize(name.size() * 2);
    }
}

// The roaming folder, so that the settings follow the user to another machine.
std::string FallbackSettingsFolder() {
    return BelvoFolderIn(L"APPDATA");
}

// The local folder: a recording belongs to this machine.
std::string RecoveryFolder() {
    return BelvoFolderIn(L"LOCALAPPDATA");
}
