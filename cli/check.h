// What in a recording would surprise a user who plays it: a length that is not a whole
// number of records, unknown messages, times that go backwards, keys or buttons pressed and
// never released or released only days later, an empty recording.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One line per finding, in the order of the records; empty when nothing was found.
std::vector<std::string> CheckRecording(std::span<const std::uint8_t> recording);
