// The window's number boxes: the range each keeps its value in and the value it starts with.
// A box whose minimum and maximum are both 0 has no limits. Whatever draws a box makes it
// from these; a text that is not a number reads as the minimum.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

struct NumberBoxRange {
    int minValue;
    int maxValue;
    int startValue;

    constexpr bool HasLimits() const { return minValue != maxValue; }
    // `value` within the limits; a box without limits holds any 32-bit integer.
    constexpr int Clamp(std::int64_t value) const {
        if (HasLimits())
            return int(std::clamp<std::int64_t>(value, minValue, maxValue));
        return int(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                            std::numeric_limits<int>::max()));
    }
};

// SpinEdit1: the speed percentage.
inline constexpr NumberBoxRange SpeedBoxRange{1, 100, 10};
// SpinEdit: how many times a playback runs.
inline constexpr NumberBoxRange RepeatBoxRange{1, 250, 1};
// spStart, spIncrement and spStop: the number list's start, step and stop.
inline constexpr NumberBoxRange NumberListBoxRange{0, 0, 1};
