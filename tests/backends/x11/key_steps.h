// Keys as a test presses them (which keycode goes down or up, in order) and the key records
// they make (message, paramL, paramH).
#pragma once

#include "journal/journal.h"

#include <initializer_list>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

using Steps = std::vector<std::pair<unsigned, bool>>;
using KeyFields = std::tuple<UINT, UINT, UINT>;

inline Steps Taps(std::initializer_list<unsigned> keycodes) {
    Steps steps;
    for (unsigned keycode : keycodes) {
        steps.emplace_back(keycode, true);
        steps.emplace_back(keycode, false);
    }
    return steps;
}

// `modifiers` held around a tap of `keycode`.
inline Steps Chord(std::initializer_list<unsigned> modifiers, unsigned keycode) {
    Steps steps;
    for (unsigned modifier : modifiers)
        steps.emplace_back(modifier, true);
    steps.emplace_back(keycode, true);
    steps.emplace_back(keycode, false);
    for (auto it = std::rbegin(modifiers); it != std::rend(modifiers); ++it)
        steps.emplace_back(*it, false);
    return steps;
}
