// Recordings written and read by tests in the text form.
#pragma once

#include "cli/text_form.h"

#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

inline std::string Compiled(const std::string& text) {
    std::istringstream in(text);
    const std::vector<std::uint8_t> bytes = CompileTextForm(in, 1 << 20);
    return std::string(bytes.begin(), bytes.end());
}

// The text form without dump's heading and comments, for messages that show what differs.
inline std::string Dumped(const std::string& bytes) {
    std::ostringstream out;
    WriteTextForm(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                  out);
    return out.str();
}
