/*
 * Windows versions of the storage system calls. Each UTF-8 name is turned into UTF-16 at each
 * call. Every error is the GetLastError number, and error texts come from FormatMessage in US
 * English.
 */
#include "storage/system_files.h"

#include "system/windows/wide_text.h"

#include <windows.h>

std::string SystemErrorText(int error) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, DWORD(error), MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US),
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // When FormatMessage fails, text stays null and length 0, so the reason is empty and the
    // numeric fallback below is used.
    std::wstring reason(text ? text : L"", length);
    ::LocalFree(text);
    // The system's texts end in a full stop and a line break, which Belvo's messages do not.
    while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' ||
                               reason.back() == L'.' || reason.back() == L' '))
        reason.pop_back();
    // An unknown code 1234 reads "system error 1234".
    if (reason.empty())
        return "system error " + std::to_string(error);
    return Utf8Text(reason);
}

std::filesystem::path PathOfName(const std::string& name) {
    return WideText(name);
}

std::string NameOfPath(const std::filesystem::path& path) {
    return Utf8Text(path.native());
}

// A name that cannot be examined for any reason other than not being found is Unknown, with the
// error kept for the caller.
PathKind KindOfPath(const std::string& name, int& error) {
    const DWORD attributes = ::GetFileAttributesW(WideText(name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        error = int(::GetLastError());
        // Both codes mean Missing: either the file is absent, or a folder on its way is.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return PathKind::Missing;
        return PathKind::Unknown;
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return PathKind::Folder;
    // Device names are Other; anything else that is not a folder is a File.
    return attributes & FILE_ATTRIBUTE_DEVICE ? PathKind::Other : PathKind::File;
}

// Only trying tells: a folder's permissions (Program Files, for one) are not its attributes.
bool CanWriteInFolder(const std::string& folder) {
    // An empty folder would put the probe at the root of the current drive, so it is refused.
    if (folder.empty())
        return false;
    const std::wstring probe = WideText(folder) + L"\\belvo-write-probe.tmp";
    // CREATE_NEW fails rather than open an existing probe, and FILE_FLAG_DELETE_ON_CLOSE removes
    // the file at CloseHandle, so a successful probe leaves nothing behind.
    const HANDLE file =
        ::CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(file);
    return true;
}

int RenameFile(const std::string& from, const std::string& to) {
    // Without MOVEFILE_REPLACE_EXISTING, an existing `to` makes the rename fail.
    if (::MoveFileExW(WideText(from).c_str(), WideText(to).c_str(), MOVEFILE_WRITE_THROUGH))
        return 0;
    return int(::GetLastError());
}

MadeFolder MakeOwnerOnlyFolders(const std::string& folder) {
    std::filesystem::path made;
    // The parts of "C:\Users\x\Belvo" are "C:", "\", "Users", "x" and "Belvo". Each is added to
    // `made` and created in turn, so every missing folder on the way is made from the top down.
    for (const std::filesystem::path& part : PathOfName(folder)) {
        made /= part;
        // A drive ("C:") and the root are there; making them fails in ways of their own.
        if (!made.has_relative_path())
            continue;
        // ERROR_ALREADY_EXISTS counts as made, so existing folders are passed over. The first
        // other failure stops the walk and names the folder that failed.
        if (!::CreateDirectoryW(made.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS)
            return {int(::GetLastError()), NameOfPath(made)};
    }
    return {};
}

// Nothing more is done to a folder that already exists.
MadeFolder MakePrivateFolder(const std::string& folder) {
    return MakeOwnerOnlyFolders(folder);
}

unsigned long ThisProcessId() {
    return ::GetCurrentProcessId();
}

std::tm LocalTime(std::time_t moment) {
    std::tm local{};
    // If localtime_s fails, the result stays all zeros.
    localtime_s(&local, &moment);
    return local;
}
