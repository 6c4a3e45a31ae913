// Recording files as the window program reads and writes them (storage/recording_file.h), for
// the commands that work on bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Throws "Cannot create file <path>" when a save to it could not even begin, so that a
// recording is not made only to be lost.
void CheckRecordingCanBeSaved(const std::string& path);

void WriteRecordingFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
