#include "backends/x11/spare_keys.h"

#include <X11/Xutil.h>

#include <algorithm>

namespace {
// A playback rarely needs more than a few missing keys at once; each change of the map makes
// every program on the display read it again.
constexpr std::size_t MaxLoans = 4;
} // namespace

std::vector<unsigned> SpareKeys::SpareKeycodes() const {
    Display* const display = connection_.Get();
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(display, &minKeycode, &maxKeycode);
    const int count = maxKeycode - minKeycode + 1;
    int perKeycode = 0;
    KeySym* const map =
        XGetKeyboardMapping(display, static_cast<KeyCode>(minKeycode), count, &perKeycode);
    std::vector<unsigned> spare;
    if (!map)
        return spare;
    // From the top: the keycodes that keyboards use least.
    for (int index = count - 1; index >= 0; --index) {
        const KeySym* const symbols = map + index * perKeycode;
        if (std::all_of(symbols, symbols + perKeycode,
                        [](KeySym symbol) { return symbol == NoSymbol; }))
            spare.push_back(static_cast<unsigned>(minKeycode + index));
    }
    XFree(map);
    return spare;
}

bool SpareKeys::Bind(unsigned keycode, unsigned long keysym) {
    KeySym lower = NoSymbol;
    KeySym upper = NoSymbol;
    XConvertCase(keysym, &lower, &upper);
    return connection_.Checked([&](Display* display) {
        KeySym symbols[] = {lower, upper};
        XChangeKeyboardMapping(display, static_cast<int>(keycode), 2, symbols, 1);
    });
}

unsigned SpareKeys::Lend(unsigned long keysym, const std::bitset<256>& held) {
    for (const Loan& loan : loans_)
        if (loan.keysym == keysym)
            return loan.keycode;
    unsigned keycode = 0;
    if (loans_.size() < MaxLoans) {
        for (unsigned spare : SpareKeycodes()) {
            if (std::none_of(loans_.begin(), loans_.end(),
                             [spare](const Loan& loan) { return loan.keycode == spare; })) {
                keycode = spare;
                break;
            }
        }
    }
    if (keycode == 0) {
        // All lent out: take back the oldest whose key is up.
        const auto free = std::find_if(loans_.begin(), loans_.end(),
                                       [&](const Loan& loan) { return !held[loan.keycode]; });
        if (free == loans_.end())
            return 0;
        keycode = free->keycode;
        loans_.erase(free);
    }
    if (!Bind(keycode, keysym)) {
        Bind(keycode, NoSymbol);
        return 0;
    }
    loans_.push_back(Loan{keycode, keysym});
    return keycode;
}

void SpareKeys::Restore() {
    for (const Loan& loan : loans_) {
        connection_.Checked([&loan](Display* display) {
            KeySym none = NoSymbol;
            XChangeKeyboardMapping(display, static_cast<int>(loan.keycode), 1, &none, 1);
        });
    }
    loans_.clear();
}
