// Recording files as the window program reads and writes them: the same loader and the
// same safe save, for streams and for the commands that work on bytes.
#pragma once

#include "recording_stream.h"

#include <cstdint>
#include <string>
#include <vector>

void LoadRecording(const std::string& path, TRecordingStream& stream);
void SaveRecording(const std::string& path, TRecordingStream& stream);

std::vector<std::uint8_t> ReadRecordingFile(const std::string& path);
void WriteRecordingFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
