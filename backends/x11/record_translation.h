// Turns the display's input into journal records in the Windows vocabulary: key messages
// with virtual key and scan code, mouse messages with screen positions, the wheel direction
// and side-button number in the documented encoding. Follows which keys are down, since
// Windows' choice of WM_SYSKEYDOWN depends on Alt and Ctrl. Free of Qt.
#pragma once

#include "backends/x11/keyboard_layout.h"
#include "backends/x11/raw_input.h"
#include "journal/journal.h"

#include <optional>

class RecordTranslator {
public:
    explicit RecordTranslator(const KeyboardLayout& layout) : layout_(layout) {}

    // Starts again from these keys down.
    void Reset(const KeyState& keysDown) { down_ = keysDown; }
    // Follows the input and gives its record, with the server's time stamp as `time`; none
    // for input that makes no record (wheel button releases, keys unknown to Windows).
    std::optional<EVENTMSG> Translate(const RawInput& input);

    bool ControlHeld() const;

private:
    bool Held(ModifierRole a, ModifierRole b) const;
    std::optional<EVENTMSG> KeyRecord(const RawInput& input, bool down);

    const KeyboardLayout& layout_;
    KeyState down_;
};
