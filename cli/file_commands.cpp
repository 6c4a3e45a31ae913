#include "cli/file_commands.h"

#include "base/exception.h"
#include "cli/check.h"
#include "cli/record_reader.h"
#include "cli/recording_io.h"
#include "cli/text_form.h"
#include "storage/recording_file.h"
#include "storage/system_files.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <utility>

namespace {

// A full disk under the standard output ends the work at once, not after a gigabyte.
void CheckWritten(const std::ostream& out) {
    if (!out)
        throw Exception("cannot write to the standard output");
}

// The size of a regular file, known before it is read.
std::optional<std::uint64_t> KnownSize(const std::string& file) {
    std::error_code error;
    const std::filesystem::path path = PathOfName(file);
    if (!std::filesystem::is_regular_file(path, error))
        return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? std::nullopt : std::optional<std::uint64_t>(size);
}

} // namespace

void DumpCommand(const std::string& file, std::ostream& out) {
    TextFormWriter writer(out);
    const RecordSplitter records = ReadRecords(file, [&writer, &out](const EventRecord& record) {
        writer.Write(record);
        CheckWritten(out);
    });
    writer.Finish(records.Tail());
}

void CompileCommand(const std::string& text, const std::string& out) {
    std::ifstream file;
    if (text != "-") {
        // The name as storage takes it: on Windows UTF-8, which a plain string is not.
        file.open(PathOfName(text));
        if (!file)
            throw Exception("Cannot open file " + text);
    }
    std::istream& in = text == "-" ? std::cin : file;
    std::vector<std::uint8_t> bytes;
    try {
        // What the loader would refuse is not written.
        bytes = CompileTextForm(in, MaxRecordingFileSize);
    } catch (const TextFormError& e) {
        throw Exception((text == "-" ? std::string("standard input") : text) + ":" + e.what());
    }
    if (in.bad())
        throw Exception("Cannot read file " + text);
    WriteRecordingFile(out, bytes);
}

int CheckCommand(const std::string& file, std::ostream& out) {
    bool found = false;
    // The length comes first where the file's size is known before it is read, yet only
    // once the file could be read.
    const std::optional<std::uint64_t> known = KnownSize(file);
    std::optional<std::string> lengthFirst =
        known ? RecordingCheck::LengthFinding(*known) : std::nullopt;
    const auto report = [&](const std::string& finding) {
        if (lengthFirst)
            out << file << ": " << *std::exchange(lengthFirst, std::nullopt) << '\n';
        out << file << ": " << finding << '\n';
        CheckWritten(out);
        found = true;
    };
    RecordingCheck check(report);
    const RecordSplitter records =
        ReadRecords(file, [&check](const EventRecord& record) { check.Add(record); });
    if (lengthFirst)
        report(*std::exchange(lengthFirst, std::nullopt));
    else if (!known)
        if (const auto length = RecordingCheck::LengthFinding(records.Size()))
            report(*length);
    if (records.Size() != 0)
        check.Finish();
    if (!found)
        out << file << ": " << check.Records() << " records, nothing to report\n";
    return found ? 1 : 0;
}
