#include "storage/ini_file.h"

#include "base/exception.h"
#include "storage/file_read.h"
#include "storage/file_save.h"
#include "storage/system_files.h"

#include <cstdint>
#include <optional>

namespace {

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

std::string_view TrimBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiLower(a[i]) != AsciiLower(b[i]))
            return false;
    return true;
}

std::optional<std::string_view> SectionName(std::string_view line) {
    line = TrimBlanks(line);
    const auto close = line.find(']');
    if (!line.starts_with('[') || close == std::string_view::npos)
        return std::nullopt;
    return TrimBlanks(line.substr(1, close - 1));
}

// Where a key is, or where it would go, in the file's text.
struct Place {
    bool sectionFound = false;
    // The key's line without its line end, when the key is there.
    std::size_t keyBegin = 0, keyEnd = 0;
    bool keyFound = false;
    std::string_view value;
    // Just after the section's last line that is not blank: where a new key goes.
    std::size_t sectionEnd = 0;
};

Place Find(std::string_view text, std::string_view section, std::string_view key) {
    Place place;
    bool inSection = false;
    std::size_t pos = text.starts_with(Utf8Bom) ? Utf8Bom.size() : 0;
    while (pos < text.size()) {
        const std::size_t newline = text.find('\n', pos);
        const std::size_t next = newline == std::string_view::npos ? text.size() : newline + 1;
        std::string_view line =
            text.substr(pos, (newline == std::string_view::npos ? next : newline) - pos);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (const auto name = SectionName(line)) {
            if (inSection)
                break; // only the first section of that name counts
            inSection = SameName(*name, section);
            if (inSection) {
                place.sectionFound = true;
                place.sectionEnd = next;
            }
        } else if (inSection && !TrimBlanks(line).empty()) {
            place.sectionEnd = next;
            const auto equals = line.find('=');
            if (equals != std::string_view::npos &&
                SameName(TrimBlanks(line.substr(0, equals)), key)) {
                place.keyFound = true;
                place.keyBegin = pos;
                place.keyEnd = pos + line.size();
                place.value = TrimBlanks(line.substr(equals + 1));
                break;
            }
        }
        pos = next;
    }
    return place;
}

// The file's text; empty when it does not exist or is a device or pipe, which a read could
// wait on for ever. 0, or the error number when it exists but cannot be read (a folder, no
// permission, a read error, absurdly large).
int ReadText(const std::string& fileName, std::string& text) {
    constexpr std::uint64_t MaxSize = 16 << 20;
    int error = 0;
    switch (KindOfPath(fileName, error)) {
    case PathKind::Missing:
    case PathKind::Other:
        return 0;
    case PathKind::Unknown:
        return error;
    case PathKind::File:
    case PathKind::Folder:
        break;
    }
    return ReadFile(
               fileName, MaxSize,
               [&text](std::span<const char> piece) { text.append(piece.data(), piece.size()); })
        .error;
}

} // namespace

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    std::string text;
    if (ReadText(fileName_, text) != 0)
        return std::string(defaultValue);
    const Place place = Find(text, section, key);
    return std::string(place.keyFound ? place.value : defaultValue);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    const auto fail = [this](const std::string& reason) {
        throw Exception("Unable to write to " + fileName_ + ": " + reason);
    };
    if (section.find_first_of("\r\n]") != std::string_view::npos ||
        key.find_first_of("\r\n=") != std::string_view::npos ||
        value.find_first_of("\r\n") != std::string_view::npos)
        fail("a line break cannot be stored");
    // A device or a pipe is no settings file; a pipe with no reader would take it never.
    int kindError = 0;
    if (KindOfPath(fileName_, kindError) == PathKind::Other)
        fail("not a regular file");
    std::string text;
    // A file that exists but cannot be read is not overwritten: its content would be lost.
    if (const int error = ReadText(fileName_, text))
        fail(SystemErrorText(error));
    // A bare CR at the end starts a line end: completed, it stays out of the value before it.
    if (text.ends_with('\r'))
        text += '\n';

    const auto firstNewline = text.find('\n');
    const std::string eol =
        firstNewline != std::string::npos && firstNewline > 0 && text[firstNewline - 1] == '\r'
            ? "\r\n"
            : "\n";
    const std::string keyLine = std::string(key) + "=" + std::string(value);
    const Place place = Find(text, section, key);
    if (place.keyFound) {
        text.replace(place.keyBegin, place.keyEnd - place.keyBegin, keyLine);
    } else if (place.sectionFound) {
        const bool endsLine = place.sectionEnd > 0 && text[place.sectionEnd - 1] == '\n';
        text.insert(place.sectionEnd, (endsLine ? "" : eol) + keyLine + eol);
    } else {
        if (!text.empty() && !text.ends_with('\n'))
            text += eol;
        text.append("[").append(section).append("]").append(eol).append(keyLine).append(eol);
    }
    const SaveResult saved = SaveFile(fileName_, ContentOf(text), {.makeMissingFolder = true});
    if (saved.failure != SaveResult::Failure::None)
        fail(SystemErrorText(saved.error));
}
