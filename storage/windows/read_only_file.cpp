/*
 * Reads a file through a Windows handle that is kept as an integer. The constructor records either
 * the open error or, for disk files only, the size. Read reports bytes read, 0 at the end, or -1
 * with the system error.
 */
#include "storage/read_only_file.h"

#include "system/windows/wide_text.h"

#include <windows.h>

// The system's code for a file too large to handle.
const int ReadOnlyFile::TooLargeError = ERROR_FILE_TOO_LARGE;

namespace {

HANDLE HandleOf(std::intptr_t handle) {
    return reinterpret_cast<HANDLE>(handle);
}

} // namespace

// Others may go on writing, renaming or removing the file while it is read, as on Linux.
ReadOnlyFile::ReadOnlyFile(const std::string& name)
    : handle_(reinterpret_cast<std::intptr_t>(
          ::CreateFileW(WideText(name).c_str(), GENERIC_READ,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))) {
    // Pipes and consoles are not disk files, so they keep no size and are read until they end.
    LARGE_INTEGER size{};
    if (HandleOf(handle_) == INVALID_HANDLE_VALUE)
        openError_ = int(::GetLastError());
    else if (::GetFileType(HandleOf(handle_)) != FILE_TYPE_DISK)
        return;
    else if (!::GetFileSizeEx(HandleOf(handle_), &size))
        openError_ = int(::GetLastError());
    else
        regularFileSize_ = std::uint64_t(size.QuadPart);
}

ReadOnlyFile::~ReadOnlyFile() {
    if (HandleOf(handle_) != INVALID_HANDLE_VALUE)
        ::CloseHandle(HandleOf(handle_));
}

// A size above the DWORD range is truncated to its low 32 bits.
std::ptrdiff_t ReadOnlyFile::Read(char* buffer, std::size_t size, int& error) {
    DWORD got = 0;
    // Success with no bytes read means the end of a disk file.
    if (::ReadFile(HandleOf(handle_), buffer, DWORD(size), &got, nullptr))
        return got;
    // A pipe whose writer is done ends this way.
    if (::GetLastError() == ERROR_BROKEN_PIPE)
        return 0;
    error = int(::GetLastError());
    return -1;
}
