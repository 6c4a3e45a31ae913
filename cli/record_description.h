// Readable words for one record: what the text form's comments and check's findings say.
#pragma once

#include "journal/event_record.h"
#include "journal/event_vocabulary.h"

#include <optional>
#include <string>

// "key A down", "key Right up, extended", "left button down at 10,20", "wheel up at 10,20".
std::string DescribeRecord(const EventRecord& e);

// Where a mouse record has the pointer: "10,20".
std::string PointerPosition(const EventRecord& e);

// The key of a keyboard record by name ("A", "Page Down"), or its virtual-key code.
std::string KeyLabel(const EventRecord& e);

// "left button", "side button 2", ...
std::string ButtonName(const ButtonChange& change);
