#include "storage/file_read.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t PieceSize = 1 << 20;

// Closes the file however the read ends, a sink's exception included.
class ReadOnlyFile {
public:
    explicit ReadOnlyFile(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~ReadOnlyFile() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    int fd() const { return fd_; }

private:
    int fd_;
};

} // namespace

ReadResult ReadFile(const std::string& path, std::uint64_t limit,
                    const std::function<void(std::span<const char>)>& sink) {
    using Failure = ReadResult::Failure;
    const ReadOnlyFile file(path);
    if (file.fd() < 0)
        return {Failure::Open, errno};
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0)
        return {Failure::Open, errno};
    if (S_ISDIR(info.st_mode))
        return {Failure::Open, EISDIR};
    if (S_ISREG(info.st_mode) && std::uint64_t(info.st_size) > limit)
        return {Failure::TooLarge, EFBIG};

    // One byte over the limit is read, to tell a pipe that holds more from one that does not.
    std::vector<char> buffer(PieceSize);
    std::uint64_t total = 0;
    while (total <= limit) {
        const std::size_t wanted =
            std::size_t(std::min<std::uint64_t>(PieceSize, limit + 1 - total));
        const ssize_t got = ::read(file.fd(), buffer.data(), wanted);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return {Failure::Read, errno};
        if (got == 0)
            return {};
        total += std::uint64_t(got);
        if (total > limit)
            break;
        sink(std::span<const char>(buffer.data(), std::size_t(got)));
    }
    return {Failure::TooLarge, EFBIG};
}
