/*
 * Maps the recorded window messages to their names and back through one fixed table: by number
 * exactly, by name ignoring letter case, and to text with a hexadecimal fallback for a number the
 * table lacks.
 */
#include "cli/message_names.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>

namespace {

struct NamedMessage {
    UINT message;
    std::string_view name;
};

// This table is the whole vocabulary: a message missing here gets an empty name, cannot be found
// by name, and is written as a number.
constexpr std::array messages{
    NamedMessage{WM_KEYDOWN, "WM_KEYDOWN"},         NamedMessage{WM_KEYUP, "WM_KEYUP"},
    NamedMessage{WM_SYSKEYDOWN, "WM_SYSKEYDOWN"},   NamedMessage{WM_SYSKEYUP, "WM_SYSKEYUP"},
    NamedMessage{WM_MOUSEMOVE, "WM_MOUSEMOVE"},     NamedMessage{WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
    NamedMessage{WM_LBUTTONUP, "WM_LBUTTONUP"},     NamedMessage{WM_RBUTTONDOWN, "WM_RBUTTONDOWN"},
    NamedMessage{WM_RBUTTONUP, "WM_RBUTTONUP"},     NamedMessage{WM_MBUTTONDOWN, "WM_MBUTTONDOWN"},
    NamedMessage{WM_MBUTTONUP, "WM_MBUTTONUP"},     NamedMessage{WM_MOUSEWHEEL, "WM_MOUSEWHEEL"},
    NamedMessage{WM_XBUTTONDOWN, "WM_XBUTTONDOWN"}, NamedMessage{WM_XBUTTONUP, "WM_XBUTTONUP"},
    NamedMessage{WM_MOUSEHWHEEL, "WM_MOUSEHWHEEL"},
};

// std::ranges::equal also requires equal lengths, so "WM_KEY" does not match "WM_KEYUP"; the cast
// to unsigned char keeps std::toupper defined for bytes above 127.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

} // namespace

std::string_view MessageName(UINT message) {
    for (const NamedMessage& m : messages)
        if (m.message == message)
            return m.name;
    return {};
}

std::optional<UINT> MessageByName(std::string_view name) {
    for (const NamedMessage& m : messages)
        if (SameIgnoringCase(m.name, name))
            return m.message;
    return std::nullopt;
}

std::string MessageText(UINT message) {
    if (const std::string_view name = MessageName(message); !name.empty())
        return std::string(name);
    // Sixteen bytes hold "0x", up to eight hex digits of a 32-bit UINT and the terminator; %04X
    // pads to at least four digits, so 0x10 becomes "0x0010".
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", message);
    return hex;
}
