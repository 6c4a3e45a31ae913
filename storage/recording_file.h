// Recording files (.rec): the recording stream's bytes, unchanged, in a file. File names are
// bytes, used as given. Failures raise Exception with a text that names the file.
#pragma once

#include <cstdint>
#include <string>

#include "storage/file_read.h"

#include <functional>
#include <span>

class RecordingStream;

// Larger files are refused: a recording is kept in memory whole.
constexpr std::int64_t MaxRecordingFileSize = std::int64_t(1) << 30;

// Replaces the stream's content with the file's bytes; the position is at the end after.
// "Cannot open file <name>" when it cannot be opened, "Cannot load file <name>: it is larger
// than 1 GiB" over MaxRecordingFileSize, "Cannot read file <name>: <the system's reason>"
// when reading fails part way: the stream then keeps the current recording untouched.
void LoadRecordingFile(const std::string& fileName, RecordingStream& stream);

// Hands the file's bytes to `sink` piece by piece, in order, with the failures of
// LoadRecordingFile: for reading a recording without keeping it whole.
void ReadRecordingPieces(const std::string& fileName,
                         const std::function<void(std::span<const char>)>& sink);

// The same, a piece at each call of Next (empty at the end), which throws those failures.
class RecordingPieces {
public:
    explicit RecordingPieces(const std::string& fileName);
    std::span<const char> Next();

private:
    std::string fileName_;
    FileReader reader_;
};

// Writes all of the stream (from its start; the position is at the end after) to the file
// so that a failure never loses the file that was there: the bytes go to a new file beside
// it, which replaces it only when every byte is on the disk. A link is followed; an existing
// file keeps its permissions; a new one is readable and writable by its owner only, since a
// recording holds whatever was typed. Where the folder cannot be written but the file can,
// the file is written in place once the disk space for all of it is reserved; devices are
// written in place. "Cannot create file <name>" when it cannot be created (or opened), and
// "Cannot write file <name>: <the system's reason>" when its content cannot be stored (a full
// disk for one), the old file then being as it was.
void SaveRecordingFile(const std::string& fileName, RecordingStream& stream);

struct SaveContent;
// The same for content made as it is written, with the same failures. Content read from the
// file itself while it is written (`readsTheFile`) is never written in place: the file is
// then only replaced whole, or "Cannot create file <name>".
void SaveRecordingContent(const std::string& fileName, const SaveContent& content,
                          bool readsTheFile = false);
