// Keys that the current keyboard map lacks are typed through spare keycodes, keycodes with no
// symbols at all: one gets the key's symbol while a playback needs it and its empty map back
// afterwards. Free of Qt.
#pragma once

#include "backends/x11/x_connection.h"

#include <bitset>
#include <vector>

class SpareKeys {
public:
    explicit SpareKeys(XConnection& connection) : connection_(connection) {}

    // A keycode that types `keysym`; 0 when no spare keycode is left or the server refused
    // the change. Keycodes in `held` are never taken back for another symbol.
    unsigned Lend(unsigned long keysym, const std::bitset<256>& held);
    // Gives every keycode lent out its empty map back.
    void Restore();

private:
    struct Loan {
        unsigned keycode;
        unsigned long keysym;
    };
    std::vector<unsigned> SpareKeycodes() const;
    bool Bind(unsigned keycode, unsigned long keysym);

    XConnection& connection_;
    std::vector<Loan> loans_; // oldest first
};
