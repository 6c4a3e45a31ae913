/*
 * Builds the words for one record from the event vocabulary's accessors, tried in a fixed order:
 * keys, button changes, moves, wheels, and anything else as unknown.
 */
#include "cli/record_description.h"

#include "cli/message_names.h"
#include "journal/event_vocabulary.h"
#include "keys/virtual_key_names.h"

#include <cstdio>

namespace {

// The empty result after the switch is reached only for a value none of the four cases names.
std::string WheelDirectionName(WheelDirection direction) {
    switch (direction) {
    case WheelDirection::Up:
        return "up";
    case WheelDirection::Down:
        return "down";
    case WheelDirection::Left:
        return "left";
    case WheelDirection::Right:
        return "right";
    }
    return {};
}

} // namespace

std::string KeyLabel(const EventRecord& e) {
    const UINT virtualKey = VirtualKeyOf(e);
    if (const std::string_view name = VirtualKeyName(virtualKey); !name.empty())
        return std::string(name);
    // A code without a name, say 7, gives "VK 0x07": at least two hex digits, upper case.
    char code[16];
    std::snprintf(code, sizeof code, "VK 0x%02X", virtualKey);
    return code;
}

std::string ButtonName(const ButtonChange& change) {
    switch (change.button) {
    case MouseButton::Left:
        return "left button";
    case MouseButton::Right:
        return "right button";
    case MouseButton::Middle:
        return "middle button";
    // A side button has no single name; it falls through to be named by its number.
    case MouseButton::Side:
        break;
    }
    return "side button " + std::to_string(change.side);
}

std::string PointerPosition(const EventRecord& e) {
    // Screen coordinates left of or above the primary screen are negative.
    return std::to_string(PointerXOf(e)) + "," + std::to_string(PointerYOf(e));
}

std::string DescribeRecord(const EventRecord& e) {
    // Button changes are tried before moves, so a button record is described as a button, with its
    // position, rather than a move.
    if (IsKeyMessage(e.message))
        return "key " + KeyLabel(e) + (IsKeyDownMessage(e.message) ? " down" : " up") +
               (IsExtendedKey(e) ? ", extended" : "");
    if (const auto button = ButtonChangeOf(e))
        return ButtonName(*button) + (button->down ? " down at " : " up at ") + PointerPosition(e);
    if (e.message == WM_MOUSEMOVE)
        return "move to " + PointerPosition(e);
    if (e.message == WM_MOUSEWHEEL || e.message == WM_MOUSEHWHEEL)
        return "wheel " + WheelDirectionName(WheelDirectionOf(e)) + " at " + PointerPosition(e);
    // Matches how the message names treat a message missing from their table: kept in the file,
    // skipped on playback.
    return "unknown message, skipped on playback";
}
