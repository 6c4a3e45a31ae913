// Recording files as the window program reads and writes them, for the commands that
// work on bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

std::vector<std::uint8_t> ReadRecordingFile(const std::string& path);
void WriteRecordingFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
