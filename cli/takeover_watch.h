// Tells when the user takes over from a playback: a key pressed, a mouse button pressed or
// the wheel turned, or the pointer moved further than a few pixels from where the playback
// last put it, by input the playback did not make itself. Releases never count: keys held
// when the playback began (the Enter that started it) go up during it.
#pragma once

#include "journal/input_device.h"

#include <optional>
#include <string>

class TakeoverWatch {
public:
    explicit TakeoverWatch(int movePixels) : movePixels_(movePixels) {}

    // What the user did, when this input takes over.
    std::optional<std::string> Input(const CapturedInput& input);

private:
    const int movePixels_;
    // Where the pointer was last put by the playback, or first seen.
    std::optional<std::pair<int, int>> anchor_;
};
