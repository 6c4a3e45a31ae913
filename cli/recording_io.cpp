/*
 * Checks that a save to a path can begin, and saves raw recording bytes as a recording file.
 */
#include "cli/recording_io.h"

#include "base/exception.h"
#include "engine/recording_stream.h"
#include "storage/file_save.h"
#include "storage/recording_file.h"

void CheckRecordingCanBeSaved(const std::string& path) {
    if (!SaveCanBegin(path))
        throw Exception("Cannot create file " + path);
}

void WriteRecordingFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // The bytes are copied into a RecordingStream because SaveRecordingFile saves from a stream.
    RecordingStream stream;
    stream.Write(bytes.data(), bytes.size());
    SaveRecordingFile(path, stream);
}
