// Recording files as the window program reads and writes them: the same loader and the
// same safe save, for streams and for the commands that work on bytes.
#pragma once

#include "recording_stream.h"

#include <cstdint>
#include <string>
#include <vector>

void LoadRecording(const std::string& path, TRecordingStream& stream);
void SaveRecording(const std::string& path, TRecordingStream& stream);
// Throws "Cannot create file <path>" when a save to it could not even begin, so that a
// recording is not made only to be lost.
void CheckRecordingCanBeSaved(const std::string& path);

std::vector<std::uint8_t> ReadRecordingFile(const std::string& path);
void WriteRecordingFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
