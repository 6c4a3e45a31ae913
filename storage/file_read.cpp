#include "storage/file_read.h"

#include <algorithm>

namespace {

constexpr std::size_t PieceSize = 1 << 20;

} // namespace

FileReader::FileReader(const std::string& path, std::uint64_t limit) : file_(path), limit_(limit) {
    using Failure = ReadResult::Failure;
    if (const int error = file_.OpenError())
        result_ = {Failure::Open, error};
    else if (file_.RegularFileSize() && *file_.RegularFileSize() > limit)
        result_ = {Failure::TooLarge, ReadOnlyFile::TooLargeError};
    else
        buffer_.resize(PieceSize);
    ended_ = result_.failure != Failure::None;
}

std::span<const char> FileReader::Next() {
    using Failure = ReadResult::Failure;
    if (ended_)
        return {};
    // One byte over the limit is read, to tell a pipe that holds more from one that does not.
    const std::size_t wanted = std::size_t(std::min<std::uint64_t>(PieceSize, limit_ + 1 - total_));
    int error = 0;
    const std::ptrdiff_t got = file_.Read(buffer_.data(), wanted, error);
    if (got <= 0) {
        ended_ = true;
        if (got < 0)
            result_ = {Failure::Read, error};
        return {};
    }
    total_ += std::uint64_t(got);
    if (total_ > limit_) {
        ended_ = true;
        result_ = {Failure::TooLarge, ReadOnlyFile::TooLargeError};
        return {};
    }
    return {buffer_.data(), std::size_t(got)};
}

ReadResult ReadFile(const std::string& path, std::uint64_t limit,
                    const std::function<void(std::span<const char>)>& sink) {
    FileReader reader(path, limit);
    for (std::span<const char> piece = reader.Next(); !piece.empty(); piece = reader.Next())
        sink(piece);
    return reader.Result();
}
