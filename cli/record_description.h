// Readable words for one record: what the text form's comments and check's findings say.
#pragma once

#include "journal/event_record.h"

#include <optional>
#include <string>

// "key A down", "key Right up, extended", "left button down at 10,20", "wheel up at 10,20".
std::string DescribeRecord(const EventRecord& e);

// The key of a keyboard record by name ("A", "Page Down"), or its virtual-key code.
std::string KeyLabel(const EventRecord& e);

// A mouse button pressed or released.
struct ButtonChange {
    std::string name; // "left button", "side button 2", ...
    bool down;
};
std::optional<ButtonChange> ButtonChangeOf(const EventRecord& e);
