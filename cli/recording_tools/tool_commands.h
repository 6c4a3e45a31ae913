// The toolkit for recordings: info prints what a recording holds; the others write a new
// recording OUT (which may be the input) and change nothing but what they are for. Each reads
// its input piece by piece, so memory does not grow with the recording.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

struct Invocation;

// Runs the toolkit command the command line names.
void RunRecordingTool(const Invocation& invocation, std::ostream& out);

void InfoCommand(const std::string& file, std::ostream& out);

// Keeps the records timed from..to (both included), from then on at 0.
void CutCommand(const std::string& file, std::uint32_t fromMs, std::uint32_t toMs,
                const std::string& out);

// Each input after the first continues from the last time of the one before it.
void ConcatCommand(const std::vector<std::string>& inputs, const std::string& out);

// Shortens every pause longer than maxMs to maxMs.
void CapIdleCommand(const std::string& file, std::uint32_t maxMs, const std::string& out);

// Drops pointer moves within px pixels and ms milliseconds of the last one kept.
void ThinMovesCommand(const std::string& file, std::uint32_t px, std::uint32_t ms,
                      const std::string& out);

// A recording that check passes (unknown messages aside): whole records, times that never go
// back, nothing held at the end.
void RepairCommand(const std::string& file, const std::string& out);
