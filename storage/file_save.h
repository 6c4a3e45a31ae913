// Saving a file's whole content so that a failure never loses the file that was there. The
// content goes to a new file beside it; every write is checked, the new file is synced to
// the disk and only then renamed over the old one. On any failure the new file is removed
// and the old one is as it was.
//
// A link is followed (it stays a link). An existing file keeps its permissions and, where the
// saver may give it back, its owner. Devices and pipes are written in place, and so is a file
// that can be written in a folder that cannot: then the disk space for the whole content is
// reserved first, and without it the save is refused and the file left untouched.
//
// Paths are bytes, used as given.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

// The content, told piece by piece so that a large one is never copied whole: `size` bytes in
// all, each call of `next` giving the following piece, an empty one after the last. An
// exception from `next` ends the save and passes on: the new file is removed, and the old one
// is as it was unless it was being written in place.
struct SaveContent {
    std::uint64_t size = 0;
    std::function<std::span<const char>()> next;
};

// Content that is in memory already; `bytes` must outlive the save.
SaveContent ContentOf(std::string_view bytes);

struct SaveOptions {
    // A new file is its owner's alone (0600), or else has the usual 0666 less the umask.
    bool ownerOnly = false;
    // Missing folders on the way are made (their owner's alone) rather than failing.
    bool makeMissingFolder = false;
    // A file whose folder cannot be written may be written in place; not when the content is
    // still being read from that file, which the first bytes written would overwrite.
    bool mayWriteInPlace = true;
};

// How a save ended: done; the file could not be made or opened at all; or its content could
// not be stored. `error` is the system's error number.
struct SaveResult {
    enum class Failure { None, Create, Write };
    Failure failure = Failure::None;
    int error = 0;
};

SaveResult SaveFile(const std::string& path, const SaveContent& content,
                    const SaveOptions& options);

// Whether two names are one file (through a link, or spelt differently); false when either
// is missing.
bool SameFile(const std::string& a, const std::string& b);

// Whether a save to `path` (without makeMissingFolder) would get as far as writing: there is
// a folder to make the new file in, or a file or device to write in place.
bool SaveCanBegin(const std::string& path);
