/*
 * Tracks which keys and buttons a recording holds down, each under one 32-bit identity, and
 * remembers the last mouse record so releases can go up where the pointer was. Add updates both.
 * Holds, FirstPressTime, Releases and Names only read the list. The list stays in press order
 * because entries are appended on a first press and removed only on release.
 */
#include "cli/recording_tools/held_input.h"

#include "cli/record_description.h"
#include "journal/event_vocabulary.h"

#include <algorithm>

namespace {

// Keys by virtual-key code, buttons above them by button and side-button number.
std::optional<std::uint32_t> IdentityOf(const EventRecord& record) {
    if (IsKeyMessage(record.message))
        return VirtualKeyOf(record);
    // Bit 16 keeps buttons apart from key codes below 0x10000; button 1, side 2 gives 0x10000 |
    // 0x100 | 2 = 0x10102.
    if (const auto button = ButtonChangeOf(record))
        return 0x10000u | std::uint32_t(button->button) << 8 | button->side;
    return std::nullopt;
}

} // namespace

bool IsMouseRecord(const EventRecord& record) {
    return record.message == WM_MOUSEMOVE || record.message == WM_MOUSEWHEEL ||
           record.message == WM_MOUSEHWHEEL || ButtonChangeOf(record).has_value();
}

PressKind PressKindOf(const EventRecord& record) {
    if (IsKeyMessage(record.message))
        return IsKeyDownMessage(record.message) ? PressKind::Press : PressKind::Release;
    if (const auto button = ButtonChangeOf(record))
        return button->down ? PressKind::Press : PressKind::Release;
    return PressKind::Neither;
}

void HeldInput::Add(const EventRecord& record) {
    // A button change is a mouse record too, so a held button's own press always sets the pointer
    // before its entry is made.
    if (IsMouseRecord(record))
        pointer_ = record;
    const auto what = IdentityOf(record);
    if (!what)
        return;
    const auto held = std::find_if(held_.begin(), held_.end(),
                                   [&](const Pressed& pressed) { return pressed.what == *what; });
    // A release of what was never held is ignored, and a repeated press keeps the first entry,
    // with its time and message.
    if (PressKindOf(record) == PressKind::Release) {
        if (held != held_.end())
            held_.erase(held);
    } else if (held == held_.end()) {
        held_.push_back({*what, record});
    }
}

bool HeldInput::Holds(const EventRecord& record) const {
    const auto what = IdentityOf(record);
    return what && std::any_of(held_.begin(), held_.end(),
                               [&](const Pressed& pressed) { return pressed.what == *what; });
}

std::optional<std::uint32_t> HeldInput::FirstPressTime() const {
    std::optional<std::uint32_t> first;
    // value_or seeds the minimum with the entry's own time; with nothing held the result stays
    // empty.
    for (const Pressed& held : held_)
        first = std::min(first.value_or(held.press.time), held.press.time);
    return first;
}

std::vector<EventRecord> HeldInput::Releases(std::uint32_t time) const {
    std::vector<EventRecord> releases;
    // Walking backwards releases the last pressed first.
    for (auto held = held_.rbegin(); held != held_.rend(); ++held) {
        EventRecord release = held->press;
        release.time = time;
        if (IsKeyMessage(release.message)) {
            // A held key entry is a press, so WM_SYSKEYDOWN becomes WM_SYSKEYUP and any other
            // becomes WM_KEYUP.
            release.message = release.message == WM_SYSKEYDOWN ? WM_SYSKEYUP : WM_KEYUP;
        } else {
            // Each button's up message follows its down message.
            release.message += 1;
            // Later moves override the press's own position, so the button goes up where the
            // pointer last was.
            if (pointer_) {
                release.paramL = pointer_->paramL;
                release.paramH = pointer_->paramH;
            }
        }
        releases.push_back(release);
    }
    return releases;
}

std::vector<std::string> HeldInput::Names() const {
    std::vector<std::string> names;
    for (const Pressed& held : held_)
        names.push_back(IsKeyMessage(held.press.message) ? "key " + KeyLabel(held.press)
                                                         : ButtonName(*ButtonChangeOf(held.press)));
    return names;
}
