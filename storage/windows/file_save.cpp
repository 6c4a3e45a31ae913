#include "storage/file_save.h"

#include "storage/system_files.h"
#include "system/windows/wide_text.h"

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <random>

namespace {

using Failure = SaveResult::Failure;

int LastError() {
    return int(::GetLastError());
}

// 0 when every byte of the content was written, else the error number. An exception from the
// content closes the file and passes on.
int WriteContent(HANDLE file, const SaveContent& content) {
    try {
        for (std::span<const char> piece = content.next(); !piece.empty(); piece = content.next()) {
            while (!piece.empty()) {
                const DWORD wanted = DWORD(std::min<std::size_t>(piece.size(), 1 << 30));
                DWORD written = 0;
                if (!::WriteFile(file, piece.data(), wanted, &written, nullptr))
                    return LastError();
                if (written == 0)
                    return ERROR_WRITE_FAULT;
                piece = piece.subspan(written);
            }
        }
    } catch (...) {
        ::CloseHandle(file);
        throw;
    }
    return 0;
}

// Writes, flushes to the disk and closes: the error of the first step that failed, or 0.
int WriteFlushAndClose(HANDLE file, const SaveContent& content) {
    int error = WriteContent(file, content);
    if (!error && !::FlushFileBuffers(file))
        error = LastError();
    if (!::CloseHandle(file) && !error)
        error = LastError();
    return error;
}

SaveResult WrittenOrNot(int error) {
    return error ? SaveResult{Failure::Write, error} : SaveResult{};
}

// The old content is overwritten as the new one goes in, so the disk space for all of it is
// reserved first: a full disk then refuses the save before a byte of the file has changed.
SaveResult WriteFileInPlace(const std::wstring& target, const SaveContent& content) {
    const HANDLE file = ::CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {Failure::Create, LastError()};
    FILE_ALLOCATION_INFO allocation{};
    allocation.AllocationSize.QuadPart = LONGLONG(content.size);
    int error = 0;
    if (!::SetFileInformationByHandle(file, FileAllocationInfo, &allocation, sizeof allocation))
        error = LastError();
    if (!error)
        error = WriteContent(file, content);
    if (!error && !::SetEndOfFile(file))
        error = LastError();
    if (!error && !::FlushFileBuffers(file))
        error = LastError();
    if (!::CloseHandle(file) && !error)
        error = LastError();
    return WrittenOrNot(error);
}

// A new file of its own beside the target, which nobody else opens while it is written.
HANDLE CreateNewFileBeside(const std::wstring& target, std::wstring& temporary) {
    std::random_device random;
    for (int tries = 0; tries < 100; ++tries) {
        temporary = target + L"." + std::to_wstring(random() % 1000000);
        const HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || ::GetLastError() != ERROR_FILE_EXISTS)
            return file;
    }
    return INVALID_HANDLE_VALUE;
}

// Puts the new file in the target's place. ReplaceFile keeps the old file's attributes and
// permissions; where it cannot (the target on another kind of volume), the move replaces it.
int PutInPlace(const std::wstring& temporary, const std::wstring& target, bool exists) {
    if (exists && ::ReplaceFileW(target.c_str(), temporary.c_str(), nullptr,
                                 REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr))
        return 0;
    if (::MoveFileExW(temporary.c_str(), target.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    return LastError();
}

std::string FolderOf(const std::string& path) {
    const std::filesystem::path folder = PathOfName(path).parent_path();
    return folder.empty() ? "." : NameOfPath(folder);
}

} // namespace

// Windows has no owner-only mode to give a new file: the user's own folders are his alone.
SaveResult SaveFile(const std::string& path, const SaveContent& content,
                    const SaveOptions& options) {
    const std::wstring target = WideText(path);
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return {Failure::Create, ERROR_ACCESS_DENIED}; // what opening a folder as a file gives
    if (options.makeMissingFolder) {
        if (const MadeFolder made = MakeOwnerOnlyFolders(FolderOf(path)); made.error)
            return {Failure::Create, made.error};
    }

    std::wstring temporary;
    const HANDLE file = CreateNewFileBeside(target, temporary);
    if (file == INVALID_HANDLE_VALUE) {
        const int error = LastError();
        // A file that can be written in a folder that cannot.
        if (exists && options.mayWriteInPlace && error == ERROR_ACCESS_DENIED &&
            !(attributes & FILE_ATTRIBUTE_READONLY))
            return WriteFileInPlace(target, content);
        return {Failure::Create, error};
    }
    int error = 0;
    try {
        error = WriteFlushAndClose(file, content);
    } catch (...) {
        ::DeleteFileW(temporary.c_str());
        throw;
    }
    if (!error)
        error = PutInPlace(temporary, target, exists);
    if (error)
        ::DeleteFileW(temporary.c_str());
    return WrittenOrNot(error);
}

bool SaveCanBegin(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(WideText(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES)
        return !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY));
    const DWORD folder = ::GetFileAttributesW(WideText(FolderOf(path)).c_str());
    return folder != INVALID_FILE_ATTRIBUTES && (folder & FILE_ATTRIBUTE_DIRECTORY);
}
