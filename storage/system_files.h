// The few calls on files and folders that storage makes besides reading and saving, one
// version for each system. Names are the user's as given: bytes on Linux, UTF-8 on Windows.
// An error is the system's own number (errno on Linux, GetLastError() on Windows).
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

// The system's reason for an error number, in English: strerror's text, or FormatMessage's.
std::string SystemErrorText(int error);

// A name as the standard library's path, and back.
std::filesystem::path PathOfName(const std::string& name);
std::string NameOfPath(const std::filesystem::path& path);

// What is at a name: nothing, a file, a folder, or something else (a device, a pipe).
// Unknown, with the error number, when the system cannot tell.
enum class PathKind { Missing, File, Folder, Other, Unknown };
PathKind KindOfPath(const std::string& name, int& error);

// Whether `folder` is a folder in which new files can be made.
bool CanWriteInFolder(const std::string& folder);

// 0 when done.
int RenameFile(const std::string& from, const std::string& to);

// What making a folder came to: `error` 0 when it is there, otherwise the system's error
// number for `failed`, the first folder on the way that could not be made.
struct MadeFolder {
    int error = 0;
    std::string failed;
};
// Makes every missing folder on the way to `folder` for its owner alone (0700 on Linux, as the
// XDG rules ask of the folders they name; on Windows the user's folders are his already);
// folders that are there already are left as they are.
MadeFolder MakeOwnerOnlyFolders(const std::string& folder);
// The same, and the folder itself is made its owner's alone even when it was there.
MadeFolder MakePrivateFolder(const std::string& folder);

unsigned long ThisProcessId();
std::tm LocalTime(std::time_t moment);
