#include "cli/file_commands.h"

#include "base/exception.h"
#include "cli/check.h"
#include "cli/recording_io.h"
#include "cli/text_form.h"
#include "storage/system_files.h"

#include <fstream>
#include <iostream>

void DumpCommand(const std::string& file, std::ostream& out) {
    WriteTextForm(ReadRecordingFile(file), out);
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
        bytes = CompileTextForm(in);
    } catch (const TextFormError& e) {
        throw Exception((text == "-" ? std::string("standard input") : text) + ":" + e.what());
    }
    if (in.bad())
        throw Exception("Cannot read file " + text);
    WriteRecordingFile(out, bytes);
}

int CheckCommand(const std::string& file, std::ostream& out) {
    const std::vector<std::uint8_t> bytes = ReadRecordingFile(file);
    const std::vector<std::string> findings = CheckRecording(bytes);
    for (const std::string& finding : findings)
        out << file << ": " << finding << '\n';
    if (findings.empty())
        out << file << ": " << bytes.size() / 20 << " records, nothing to report\n";
    return findings.empty() ? 0 : 1;
}
