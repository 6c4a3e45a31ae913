// The INI file: any text reads without harm, and writing one key changes no other key.
#include "storage/ini_file.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// Every section and key the text seems to name.
std::vector<std::pair<std::string, std::string>> Names(std::string_view text) {
    std::vector<std::pair<std::string, std::string>> names;
    std::string section;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.starts_with('[') && line.find(']') != std::string_view::npos)
            section = std::string(Trim(line.substr(1, line.find(']') - 1)));
        else if (const auto equals = line.find('='); equals != std::string_view::npos)
            names.emplace_back(section, std::string(Trim(line.substr(0, equals))));
    }
    return names;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // In memory: the safe save syncs every write to the disk.
    static const std::string path = "/dev/shm/belvo-ini-fuzz-" + std::to_string(getpid()) + ".ini";
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    IniFile ini(path);
    const auto names = Names(text);
    std::vector<std::string> before;
    for (const auto& [section, key] : names)
        before.push_back(ini.ReadString(section, key, "\x01missing"));
    ini.WriteString("LastFile", "1", "/fuzzed.rec");
    if (ini.ReadString("LastFile", "1", "") != "/fuzzed.rec")
        std::abort();
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto& [section, key] = names[i];
        if (SameIgnoringCase(section, "LastFile") && SameIgnoringCase(key, "1"))
            continue;
        if (ini.ReadString(section, key, "\x01missing") != before[i])
            std::abort();
    }
    return 0;
}
