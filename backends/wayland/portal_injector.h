// Plays journal records through a remote desktop portal session: keys as the same physical
// keys (the evdev code of the record's scan code), else as the virtual key's symbol; mouse
// events at their desktop positions, on the monitor that holds them; wheel notches as
// discrete steps, of the size that makes one notch on the desktop's portal. It knows what it
// holds down, so that it can let go of all of it. A symbol that the keyboard layout cannot
// type, which the desktop drops without a word, is told of.
#pragma once

#include "backends/wayland/remote_desktop_portal.h"
#include "backends/wayland/xkb_layout.h"
#include "journal/journal.h"

#include <set>
#include <string>

class PortalInjector {
public:
    explicit PortalInjector(RemoteDesktopPortal& portal);

    // Wakes the desktop's virtual devices, which some compositors make on the first event
    // and lose the events of until they exist.
    void WarmUp();
    void Play(const EVENTMSG& record);
    void ReleaseAll();
    // The keys played since the last call that the layout has no key for, as one line;
    // empty when there were none.
    std::string TakeLeftOut();

private:
    void PlayKey(const EVENTMSG& record);
    void MoveTo(int x, int y);
    void Button(int button, bool down);

    RemoteDesktopPortal& portal_;
    XkbLayout layout_;
    // Virtual keys whose symbol is on no key of the layout.
    std::set<UINT> leftOut_;
    const int wheelStep_;
    std::set<int> keycodesHeld_;
    std::set<int> keysymsHeld_;
    std::set<int> buttonsHeld_;
};
