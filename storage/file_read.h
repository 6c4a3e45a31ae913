// Reading a whole file, by a byte path used as given, piece by piece and within a size limit.
#pragma once

#include "storage/read_only_file.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// How a read ended: done; the file could not be opened (or is a folder); it holds more than
// the limit; or reading failed part way. `error` is the system's error number.
struct ReadResult {
    enum class Failure { None, Open, TooLarge, Read };
    Failure failure = Failure::None;
    int error = 0;
};

// Hands the file's bytes to `sink` in order until the end, a pipe's or a device's too. A
// regular file over `limit` bytes is refused before anything is read; any other file as soon
// as more than `limit` bytes came. An exception from `sink` ends the read and passes on.
ReadResult ReadFile(const std::string& path, std::uint64_t limit,
                    const std::function<void(std::span<const char>)>& sink);

// The same read, a piece each time the reader asks for one: for work that produces its own
// pieces as they are asked for (a save), which a sink cannot drive.
class FileReader {
public:
    FileReader(const std::string& path, std::uint64_t limit);
    // The next piece, valid until the next call; empty at the end or on a failure.
    std::span<const char> Next();
    // How the read ended, once Next gave an empty piece.
    const ReadResult& Result() const { return result_; }

private:
    ReadOnlyFile file_;
    std::uint64_t limit_;
    std::uint64_t total_ = 0;
    std::vector<char> buffer_;
    ReadResult result_;
    bool ended_ = false;
};
