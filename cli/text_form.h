// The text form of a recording, for reading and editing by hand: one record per line,
//
//     TIME MESSAGE PARAML PARAMH HWND  # comment
//
// TIME in decimal milliseconds, MESSAGE by name (a number when it has none), the other
// fields as numbers; "partial" and 1 to 19 two-digit hex bytes stand for a trailing
// incomplete record. Numbers are decimal, 0x-prefixed hexadecimal or negative decimal (as
// 32-bit two's complement); "#" starts a comment; blank lines are ignored. The comments
// that dump writes only explain: compile reads the fields alone, so dump then compile
// gives back every file's bytes.
#pragma once

#include "base/exception.h"
#include "journal/event_record.h"

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <vector>

// A line of the text form that does not parse.
class TextFormError : public Exception {
public:
    TextFormError(std::size_t line, const std::string& what);
    std::size_t Line() const { return line_; }

private:
    std::size_t line_;
};

// Writes the text form record by record, as a recording is read.
class TextFormWriter {
public:
    // Writes the heading.
    explicit TextFormWriter(std::ostream& out);
    void Write(const EventRecord& record);
    // The incomplete last record, if any.
    void Finish(std::span<const std::uint8_t> tail);

private:
    std::ostream& out_;
};

void WriteTextForm(std::span<const std::uint8_t> recording, std::ostream& out);

// The recording's bytes; throws TextFormError for the first line that does not parse, and
// for the line at which the recording grows beyond `limit` bytes.
std::vector<std::uint8_t> CompileTextForm(std::istream& in, std::uint64_t limit);

// The grammar, as the help and the README show it.
extern const char* const TextFormGrammar;
