// Reading a whole file, by a byte path used as given, piece by piece and within a size limit.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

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
