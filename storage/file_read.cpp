#include "storage/file_read.h"

#include "storage/read_only_file.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::size_t PieceSize = 1 << 20;

} // namespace

ReadResult ReadFile(const std::string& path, std::uint64_t limit,
                    const std::function<void(std::span<const char>)>& sink) {
    using Failure = ReadResult::Failure;
    ReadOnlyFile file(path);
    if (const int error = file.OpenError())
        return {Failure::Open, error};
    if (file.RegularFileSize() && *file.RegularFileSize() > limit)
        return {Failure::TooLarge, ReadOnlyFile::TooLargeError};

    // One byte over the limit is read, to tell a pipe that holds more from one that does not.
    std::vector<char> buffer(PieceSize);
    std::uint64_t total = 0;
    while (total <= limit) {
        const std::size_t wanted =
            std::size_t(std::min<std::uint64_t>(PieceSize, limit + 1 - total));
        int error = 0;
        const std::ptrdiff_t got = file.Read(buffer.data(), wanted, error);
        if (got < 0)
            return {Failure::Read, error};
        if (got == 0)
            return {};
        total += std::uint64_t(got);
        if (total > limit)
            break;
        sink(std::span<const char>(buffer.data(), std::size_t(got)));
    }
    return {Failure::TooLarge, ReadOnlyFile::TooLargeError};
}
