// A file open for reading by a name as the user gives it, one version for each system, closed
// however the read ends. Errors are the system's numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& name);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // 0 when the file is open; a folder is not, with the system's error for one.
    int OpenError() const { return openError_; }
    // A regular file's size; none for a pipe or a device, whose size is known at the end.
    std::optional<std::uint64_t> RegularFileSize() const { return regularFileSize_; }
    // Up to `size` bytes into `buffer`: how many came, 0 at the end, or -1 with `error` set.
    std::ptrdiff_t Read(char* buffer, std::size_t size, int& error);

    // The system's error number for a file over the read's limit.
    static const int TooLargeError;

private:
    std::intptr_t handle_;
    int openError_ = 0;
    std::optional<std::uint64_t> regularFileSize_;
};
