// A recording that cannot be written where the user asked (its folder vanished meanwhile,
// the disk is full) is kept in a recovery file rather than lost.
#pragma once

#include <string>

class RecordingStream;

// Saves the stream to `path`; when that fails, keeps it in a recovery file and throws the
// failure together with where the recording is now (or why it could not be kept either).
void SaveRecordingOrKeepIt(const std::string& path, RecordingStream& stream);
