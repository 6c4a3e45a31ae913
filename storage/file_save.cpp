/*
 * Platform-independent save helpers: content already in memory, given as a single piece, and a
 * check whether two names reach one file.
 */
#include "storage/file_save.h"

#include "storage/system_files.h"

#include <filesystem>

SaveContent ContentOf(std::string_view bytes) {
    // The first call gives all of `bytes` and later calls an empty piece; empty `bytes` therefore
    // ends the content at once.
    return {bytes.size(), [bytes, given = false]() mutable {
                const bool first = !given;
                given = true;
                return first ? std::span<const char>(bytes) : std::span<const char>();
            }};
}

bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return std::filesystem::equivalent(PathOfName(a), PathOfName(b), error) && !error;
}
