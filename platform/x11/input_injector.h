// Plays journal records into the display through the XTEST extension: keys as the same
// physical keys, mouse events at their recorded screen positions. Records it cannot play
// (unknown messages, keys missing from the map) are skipped. Free of Qt.
#pragma once

#include "journal/journal.h"
#include "keyboard_layout.h"
#include "x_connection.h"

class InputInjector {
public:
    InputInjector(XConnection& connection, const KeyboardLayout& layout)
        : connection_(connection), layout_(layout) {}

    // A playback starts: learns where the pointer is and how many buttons it has.
    void Begin();
    // Injects the record's input and hands it to the server at once.
    void Play(const EVENTMSG& record);
    // Waits until the server has handled what was injected.
    void Settle();

private:
    void PlayKey(const EVENTMSG& record);
    void PlayButton(unsigned button, bool down, const EVENTMSG& record);
    void PlayWheel(const EVENTMSG& record);
    void MoveTo(int x, int y);
    void Key(unsigned keycode, bool down);
    void Button(unsigned button, bool down);

    XConnection& connection_;
    const KeyboardLayout& layout_;
    int pointerX_ = -1;
    int pointerY_ = -1;
    unsigned buttonCount_ = 3;
};
