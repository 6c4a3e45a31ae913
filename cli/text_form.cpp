/*
 * Converts a recording between its bytes and the line-per-record text form. Writing splits the
 * bytes into whole records with RecordSplitter and prints each as fixed-width fields followed by a
 * descriptive comment, then any incomplete tail as a "partial" line. Compiling reads each line
 * through LineReader, which drops the comment and hands out words, and parses the fields into a
 * record appended to the output. The size limit is checked after every line, so the error names
 * the line at which the recording grew too large.
 */
#include "cli/text_form.h"

#include "cli/message_names.h"
#include "cli/record_description.h"
#include "cli/record_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <istream>
#include <optional>
#include <ostream>
#include <string_view>

const char* const TextFormGrammar =
    R"(The text form (what dump writes and compile reads), one record per line:
  TIME MESSAGE PARAML PARAMH HWND   [# comment]
  partial BYTE...                   [# comment]
TIME      milliseconds from the start of the recording
MESSAGE   WM_KEYDOWN WM_KEYUP WM_SYSKEYDOWN WM_SYSKEYUP WM_MOUSEMOVE
          WM_LBUTTONDOWN WM_LBUTTONUP WM_RBUTTONDOWN WM_RBUTTONUP
          WM_MBUTTONDOWN WM_MBUTTONUP WM_XBUTTONDOWN WM_XBUTTONUP
          WM_MOUSEWHEEL WM_MOUSEHWHEEL (any letter case), or a number
PARAML PARAMH HWND
          the record's other fields, as numbers
number    decimal (120), hexadecimal (0x78) or negative decimal (-1 = 0xFFFFFFFF),
          0 to 4294967295
partial   the last 1 to 19 bytes of a file whose length is not a multiple of 20,
          as two-digit hexadecimal bytes (1F 00 ...); only as the last record
Everything after "#" is a comment, blank lines are ignored, and the comments
dump writes only explain the fields: compile reads the fields alone.
What the fields hold:
  keys      PARAML = scan code * 256 + virtual-key code (0x1E41: A),
            PARAMH = scan code, + 0x8000 for an extended key (arrows, Delete, ...)
  mouse     PARAML = x, PARAMH = y, in screen pixels
  HWND      0xBE1F0000 + the wheel's direction (1 up, 2 down, 3 left, 4 right)
            or the side button's number (1, 2, ...); 0 for the other records
)";

// The line number leads the message, as in "12: expected paramL ...", so the user can find the
// line.
TextFormError::TextFormError(std::size_t line, const std::string& what)
    : Exception(std::to_string(line) + ": " + what), line_(line) {}

namespace {

constexpr std::size_t RecordSize = sizeof(EventRecord);

void WriteRecord(const EventRecord& e, std::ostream& out) {
    const std::string message = MessageText(e.message);
    char line[128];
    // The three fields are written as zero-padded eight-digit hexadecimal and the message name is
    // padded to 14 characters, so the columns line up under the heading; writing n bytes leaves
    // out the terminator.
    const int n = std::snprintf(line, sizeof line, "%10u %-14s 0x%08X 0x%08X 0x%08X  # ", e.time,
                                message.c_str(), e.paramL, e.paramH, e.hwnd);
    out.write(line, n);
    out << DescribeRecord(e) << '\n';
}

void WritePartial(std::span<const std::uint8_t> tail, std::ostream& out) {
    out << "partial";
    char byte[4];
    for (std::uint8_t b : tail) {
        std::snprintf(byte, sizeof byte, " %02X", b);
        out << byte;
    }
    out << "  # the last " << tail.size() << " bytes, an incomplete record\n";
}

// The words of one line, comment removed, read left to right.
class LineReader {
public:
    LineReader(std::string_view text, std::size_t number) : rest_(text), number_(number) {
        // Everything from the first "#" is cut before any word is read, so a "#" inside a word
        // also starts a comment.
        if (const auto hash = rest_.find('#'); hash != std::string_view::npos)
            rest_ = rest_.substr(0, hash);
    }

    std::optional<std::string_view> Next() {
        const auto begin = rest_.find_first_not_of(" \t\r");
        if (begin == std::string_view::npos) {
            rest_ = {};
            return std::nullopt;
        }
        rest_ = rest_.substr(begin);
        // A word runs to the next blank or to the end of the line; min turns npos into the
        // remaining length.
        const auto end = std::min(rest_.find_first_of(" \t\r"), rest_.size());
        const std::string_view word = rest_.substr(0, end);
        rest_ = rest_.substr(end);
        return word;
    }

    [[noreturn]] void Fail(const std::string& expected, std::optional<std::string_view> found) {
        // The word found is quoted, or named as the end of the line when Next ran out: expected
        // hwnd (...), found "zz".
        throw TextFormError(number_, "expected " + expected + ", found " +
                                         (found ? "\"" + std::string(*found) + "\""
                                                : std::string("the end of the line")));
    }

    UINT Number(const char* what) {
        const auto word = Next();
        if (auto value = word ? ParseNumber(*word) : std::nullopt)
            return *value;
        // Fail never returns, so this path needs no value.
        Fail(std::string(what) + " (a number from 0 to 4294967295, 0x-hexadecimal or "
                                 "negative decimal)",
             word);
    }

    void End(const char* after) {
        if (const auto word = Next())
            Fail(std::string("the end of the line after ") + after, word);
    }

    // A number of any of the three forms. "0x" alone is not taken as hexadecimal and fails as
    // decimal on the "x". A negative is wrapped into 32 bits: -1 gives 0x100000000 - 1 =
    // 0xFFFFFFFF, -2147483648 gives 0x80000000, and -0 gives 0. The magnitude is read as 64 bits
    // so it can be compared with 0x80000000.
    static std::optional<UINT> ParseNumber(std::string_view word) {
        const char* first = word.data();
        const char* last = first + word.size();
        if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X'))
            return Convert<UINT>(first + 2, last, 16);
        if (word.size() > 1 && word[0] == '-') {
            const auto magnitude = Convert<std::uint64_t>(first + 1, last, 10);
            if (!magnitude || *magnitude > 0x80000000u)
                return std::nullopt;
            return static_cast<UINT>(0x100000000ull - *magnitude);
        }
        return Convert<UINT>(first, last, 10);
    }

private:
    template <typename T>
    static std::optional<T> Convert(const char* first, const char* last, int base) {
        T value{};
        const auto [end, error] = std::from_chars(first, last, value, base);
        // Rejects trailing characters ("12ab"), an empty run of digits and values that do not fit
        // T.
        if (error != std::errc() || end != last || first == last)
            return std::nullopt;
        return value;
    }

    std::string_view rest_;
    std::size_t number_;
};

bool IsHexByte(std::string_view word) {
    return word.size() == 2 && std::isxdigit(static_cast<unsigned char>(word[0])) &&
           std::isxdigit(static_cast<unsigned char>(word[1]));
}

void CompilePartial(LineReader& reader, std::vector<std::uint8_t>& out) {
    std::size_t count = 0;
    while (const auto word = reader.Next()) {
        // The check comes before the byte is added, so once 19 bytes are in, any further word,
        // even a valid byte, fails with the count message.
        if (!IsHexByte(*word) || count == RecordSize - 1)
            reader.Fail(count == RecordSize - 1 ? "at most 19 bytes after \"partial\""
                                                : "a byte of two hexadecimal digits",
                        word);
        // IsHexByte has already checked both digits, so this conversion cannot fail.
        out.push_back(static_cast<std::uint8_t>(std::stoul(std::string(*word), nullptr, 16)));
        ++count;
    }
    // A "partial" with no bytes is rejected.
    if (count == 0)
        reader.Fail("1 to 19 bytes of two hexadecimal digits after \"partial\"", std::nullopt);
}

// A recording that no one could load is not made.
void CheckSize(const std::vector<std::uint8_t>& out, std::uint64_t limit, std::size_t line) {
    if (out.size() > limit)
        throw TextFormError(line, "the recording grows beyond the largest that Belvo loads (" +
                                      std::to_string(limit) + " bytes)");
}

} // namespace

TextFormWriter::TextFormWriter(std::ostream& out) : out_(out) {
    // The heading's words sit over the columns that WriteRecord pads its fields to.
    out_ << "#     time message        paramL     paramH     hwnd\n";
}

void TextFormWriter::Write(const EventRecord& record) {
    WriteRecord(record, out_);
}

void TextFormWriter::Finish(std::span<const std::uint8_t> tail) {
    if (!tail.empty())
        WritePartial(tail, out_);
}

void WriteTextForm(std::span<const std::uint8_t> recording, std::ostream& out) {
    TextFormWriter writer(out);
    RecordSplitter records;
    // The splitter calls back once for each complete record and keeps any leftover bytes, which
    // Tail hands to Finish.
    records.Add(recording, [&writer](const EventRecord& record) { writer.Write(record); });
    writer.Finish(records.Tail());
}

std::vector<std::uint8_t> CompileTextForm(std::istream& in, std::uint64_t limit) {
    std::vector<std::uint8_t> out;
    std::string text;
    std::size_t partialLine = 0;
    // Numbering counts blank and comment-only lines too, so each error names the line as it stands
    // in the file.
    for (std::size_t number = 1; std::getline(in, text); ++number) {
        LineReader reader(text, number);
        const auto first = reader.Next();
        if (!first)
            continue;
        // Once a partial record has been read, any later line with a word fails. Blank and
        // comment-only lines were already skipped above.
        if (partialLine != 0)
            reader.Fail("nothing after the partial record of line " + std::to_string(partialLine),
                        first);
        if (*first == "partial") {
            CompilePartial(reader, out);
            CheckSize(out, limit, number);
            partialLine = number;
            continue;
        }
        // The time uses ParseNumber, so hexadecimal and negative times are accepted as well.
        const auto time = LineReader::ParseNumber(*first);
        if (!time)
            reader.Fail("a time in milliseconds or \"partial\"", first);
        const auto messageWord = reader.Next();
        std::optional<UINT> message;
        if (messageWord) {
            // A name that MessageByName knows is tried first, then a number such as 0x100.
            message = MessageByName(*messageWord);
            if (!message)
                message = LineReader::ParseNumber(*messageWord);
        }
        if (!message)
            reader.Fail("a message name or number", messageWord);
        const UINT paramL = reader.Number("paramL");
        const UINT paramH = reader.Number("paramH");
        const UINT hwnd = reader.Number("hwnd");
        reader.End("hwnd");
        // The record's fields are in a different order from the line's: the time, read first, goes
        // fourth.
        AppendRecordBytes(out, EventRecord{*message, paramL, paramH, *time, hwnd});
        CheckSize(out, limit, number);
    }
    return out;
}
