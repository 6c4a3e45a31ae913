// Recording files as the window program reads and writes them (storage/recording_file.h), for
// the commands that work on bytes.
#pragma once

#include "cli/record_reader.h"
#include "storage/recording_file.h"

#include <cstdint>
#include <string>
#include <vector>

// Reads the recording piece by piece, each whole record to `record`; returns the splitter,
// which holds the incomplete last record.
template <typename Handle> RecordSplitter ReadRecords(const std::string& file, Handle&& record) {
    RecordSplitter records;
    ReadRecordingPieces(file, [&records, &record](std::span<const char> piece) {
        records.Add(std::span(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()),
                    record);
    });
    return records;
}

// Throws "Cannot create file <path>" when a save to it could not even begin, so that a
// recording is not made only to be lost.
void CheckRecordingCanBeSaved(const std::string& path);

void WriteRecordingFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
