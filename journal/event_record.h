// The record of a recording, in memory and on disk: five 32-bit little-endian fields in the
// order the files have them, 20 bytes whatever the platform. The journal hooks speak the
// system's EVENTMSG instead, which need not match it (on 64-bit Windows its window handle
// makes it 24 bytes), so records and hook events are converted into each other where the
// recorder meets the hooks, and nowhere else.
#pragma once

#include "journal/journal.h"

#include <cstddef>
#include <cstdint>

struct EventRecord {
    std::uint32_t message;
    std::uint32_t paramL;
    std::uint32_t paramH;
    std::uint32_t time;
    std::uint32_t hwnd;
};
static_assert(sizeof(EventRecord) == 20 && offsetof(EventRecord, hwnd) == 16,
              "EventRecord is the 20-byte record of the recording files");

// A window handle keeps its low 32 bits in a record; those are all that Windows uses of one.
constexpr EventRecord RecordOf(const EVENTMSG& event) {
    return EventRecord{event.message, event.paramL, event.paramH, event.time,
                       static_cast<std::uint32_t>(event.hwnd)};
}

constexpr EVENTMSG EventOf(const EventRecord& record) {
    return EVENTMSG{record.message, record.paramL, record.paramH, record.time, record.hwnd};
}
