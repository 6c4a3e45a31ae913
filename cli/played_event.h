// An event a playback injected, with where it stands in the run and when it was due.
#pragma once

#include "journal/journal.h"

#include <cstdint>

struct PlayedEvent {
    int playback;         // 1 for the first of the repetitions
    std::uint64_t record; // its place in the recording, from 1
    EVENTMSG event;       // as the playback handed it out
    DWORD due;            // tick
    DWORD playedAt;       // tick
};
