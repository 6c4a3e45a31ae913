/*
 * Opens a file read-only with POSIX calls and classifies it once, at construction: open error,
 * folder, or regular file with its size. Reads are retried when a signal interrupts them, and the
 * destructor closes any descriptor that opened.
 */
#include "storage/read_only_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const int ReadOnlyFile::TooLargeError = EFBIG;

ReadOnlyFile::ReadOnlyFile(const std::string& name)
    : handle_(::open(name.c_str(), O_RDONLY | O_CLOEXEC)) {
    struct stat info {};
    if (handle_ < 0)
        openError_ = errno;
    else if (::fstat(int(handle_), &info) != 0)
        openError_ = errno;
    else if (S_ISDIR(info.st_mode))
        openError_ = EISDIR;
    else if (S_ISREG(info.st_mode))
        regularFileSize_ = std::uint64_t(info.st_size);
}

ReadOnlyFile::~ReadOnlyFile() {
    if (handle_ >= 0)
        ::close(int(handle_));
}

std::ptrdiff_t ReadOnlyFile::Read(char* buffer, std::size_t size, int& error) {
    for (;;) {
        const ssize_t got = ::read(int(handle_), buffer, size);
        if (got >= 0)
            return got;
        if (errno != EINTR) {
            error = errno;
            return -1;
        }
    }
}
