// What a recording holds down at a point of it: the keys and buttons pressed and not released
// yet, and where the pointer last was, as the tools that end or cut a recording need to know.
#pragma once

#include "journal/event_record.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Whether a record presses a key or button, lets one go, or neither.
enum class PressKind { Press, Release, Neither };
PressKind PressKindOf(const EventRecord& record);
// Moves, buttons and wheels: the records that say where the pointer is.
bool IsMouseRecord(const EventRecord& record);

// At most one entry per key and per button, so it never grows with the recording.
class HeldInput {
public:
    // Notes a press (the first one counts, as check counts it), a release, or where a mouse
    // record puts the pointer.
    void Add(const EventRecord& record);
    // Whether the key or button that `record` presses or releases is held.
    bool Holds(const EventRecord& record) const;
    bool Empty() const { return held_.empty(); }
    // The time of the press held longest.
    std::optional<std::uint32_t> FirstPressTime() const;

    // Records letting go of everything held, the last pressed first, at `time`: keys as
    // their press had them, buttons where the pointer last was.
    std::vector<EventRecord> Releases(std::uint32_t time) const;
    // What is held as dump and check name it ("key Shift", "left button"), in press order.
    std::vector<std::string> Names() const;

private:
    struct Pressed {
        std::uint32_t what;
        EventRecord press;
    };
    std::vector<Pressed> held_;
    std::optional<EventRecord> pointer_;
};
