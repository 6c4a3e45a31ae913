// One playback of the recorder's stream through the journal's playback hook, on a schedule
// of its own: the recorder's (whole tenths of a second, the first event at once) or the
// exact one. The play command repeats it (PlaySession) and watches it (PlaybackWatch).
#pragma once

#include "journal/journal.h"

#include <cstdint>
#include <functional>

class Player {
public:
    virtual ~Player() = default;

    // Called whenever a playback ends, however it ends: inside the playback callback, or
    // inside Stop().
    virtual void SetOnEnd(std::function<void()> ended) = 0;
    // Starts a playback from the first record; throws the recorder's error when it cannot.
    virtual void Play() = 0;
    // Ends the running playback, if one runs.
    virtual void Stop() = 0;
    // The tick the running or last playback started at.
    virtual DWORD StartTick() const = 0;
    // The tick at which the event that the hook hands out now, the `index`th of the
    // recording (from 0), is due.
    virtual DWORD DueTick(std::uint64_t index) const = 0;
};
