// The names belvo-rec gives virtual keys. Free of X headers, so they build for Windows too.
#pragma once

#include "journal/event_vocabulary.h"

#include <string_view>

// A readable name for a virtual key, or empty when it has none. Letters and digits are
// themselves ("A", "7"); other keys carry the X keysym name of the key ("Return", "Left",
// "F10", "Page_Up", "KP_7", "semicolon"); the generic modifiers are "Shift", "Control" and
// "Alt", the sided ones "Shift_L" ... "Alt_R", and VK_CANCEL is "Break".
std::string_view VirtualKeyName(UINT virtualKey);
