// Plays journal records into the display through the XTEST extension: keys as the same
// physical keys, keys the map lacks through spare keycodes, mouse events at their recorded
// screen positions. Records it cannot play (unknown messages, keys with no symbol) are
// skipped. It knows what it holds down, so that it can let go of all of it, and which
// events it made, so that their echo in the input stream can be told from the user's.
// Free of Qt.
#pragma once

#include "backends/x11/keyboard_layout.h"
#include "backends/x11/raw_input.h"
#include "backends/x11/spare_keys.h"
#include "backends/x11/x_connection.h"
#include "journal/event_vocabulary.h"
#include "journal/journal.h"

#include <bitset>
#include <cstdint>
#include <deque>

class InputInjector {
public:
    InputInjector(XConnection& connection, const KeyboardLayout& layout)
        : connection_(connection), layout_(layout), spares_(connection) {}

    // A playback starts: learns where the pointer is, how large the screen is and how many
    // buttons the pointer has.
    void Begin();
    // Injects the record's input and hands it to the server.
    void Play(const EVENTMSG& record);
    // Waits until the server has handled what was injected; false when it refused some of
    // it or the connection broke.
    bool Settle();
    // Releases every key and button the playback holds and gives the spare keycodes their
    // empty map back.
    void ReleaseAll();

    // Whether an event of the input stream is the echo of one injected here; echoes are
    // matched in order. `tick` is the event's time on the tick clock.
    bool IsOwnEcho(const RawInput& input, DWORD tick);

private:
    void PlayKey(const EVENTMSG& record);
    void PlayButton(const ButtonChange& change, const EVENTMSG& record);
    void PlayWheel(const EVENTMSG& record);
    void MoveTo(int x, int y);
    void Key(unsigned keycode, bool down);
    void Button(unsigned button, bool down);
    void Injecting();
    void ExpectEcho(std::uint8_t type, std::uint8_t detail, int x = 0, int y = 0);

    // What the server will report of an injected event: the key or button, or for a motion
    // the position, kept on the screen.
    struct Echo {
        std::uint8_t type;
        std::uint8_t detail;
        int x;
        int y;
        DWORD tick;
    };

    XConnection& connection_;
    const KeyboardLayout& layout_;
    SpareKeys spares_;
    int pointerX_ = -1;
    int pointerY_ = -1;
    unsigned buttonCount_ = 3;
    int screenWidth_ = 1;
    int screenHeight_ = 1;
    std::bitset<256> keysHeld_;
    std::bitset<256> buttonsHeld_;
    std::deque<Echo> echoes_;
    // The first request not yet known to have been handled.
    unsigned long unsettledSince_ = 0;
    bool unsettled_ = false;
};
