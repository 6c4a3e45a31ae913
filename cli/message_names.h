// The names of the journal messages that recordings hold and playback understands. A
// message without a name here is unknown: kept in files, skipped on playback.
#pragma once

#include "journal/journal.h"

#include <optional>
#include <string>
#include <string_view>

// The message's name, or empty when it is unknown.
std::string_view MessageName(UINT message);
// The message with this name (any letter case), if there is one.
std::optional<UINT> MessageByName(std::string_view name);

// The name, or the number in hexadecimal ("0x0999") for an unknown message.
std::string MessageText(UINT message);
