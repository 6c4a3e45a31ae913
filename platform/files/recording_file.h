// Recording files (.rec): the recording stream's bytes, unchanged, in a file. Failures raise
// Exception with a text that names the file.
#pragma once

#include <QString>

#include <cstdint>

class TRecordingStream;

// Larger files are refused: a recording is kept in memory whole.
constexpr std::int64_t MaxRecordingFileSize = std::int64_t(1) << 30;

// Replaces the stream's content with the file's bytes; the position is at the end after.
// "Cannot open file <name>" when it cannot be opened and an error naming the file when it
// is over MaxRecordingFileSize: both before the stream is touched, so it keeps the current
// recording. A read error raises too, leaving the stream partly filled.
void LoadRecordingFile(const QString& fileName, TRecordingStream& stream);

// Writes all of the stream (from its start; the position is at the end after) to the file
// so that a failure never loses the file that was there: the bytes go to a new file beside
// it, which replaces it only when every byte is written. A link is followed; an existing
// file keeps its permissions; a new one is readable and writable by its owner only, since a
// recording holds whatever was typed. Where the folder cannot be written but the file can,
// and for devices, the file is written in place. "Cannot create file <name>" when it cannot
// be created, an error naming the file when writing fails.
void SaveRecordingFile(const QString& fileName, TRecordingStream& stream);
