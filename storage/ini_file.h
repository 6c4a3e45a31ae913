// An INI file as Windows' private profile functions read and write it: "[Section]" and
// "key=value" lines, section and key names compared without regard to (ASCII) case, blanks
// around names and values ignored, no quoting or escaping. Every call reads the file anew; a
// write changes or adds the one line and keeps everything else (other sections and keys,
// comments, blank lines, CRLF line ends) as it was.
#pragma once

#include <string>
#include <string_view>

class IniFile {
public:
    explicit IniFile(std::string fileName) : fileName_(std::move(fileName)) {}

    const std::string& FileName() const { return fileName_; }

    // The key's value in the section, from the first such section and key; `defaultValue`
    // when the file, the section or the key is missing or the file cannot be read.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;

    // Sets the key in the section, adding either where missing, and saves the file so that
    // a failure leaves the old file whole. Throws Exception("Unable to write to <file>:
    // <reason>") when it cannot, the reason being the system's, and for a name or value with
    // a line break, which the file cannot hold.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

private:
    std::string fileName_;
};
