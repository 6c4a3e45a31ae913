// Plays journal records through a remote desktop portal session: keys as the same physical
// keys (the evdev code of the record's scan code), else as the virtual key's symbol; mouse
// events at their desktop positions, on the monitor that holds them; wheel notches as
// discrete steps, of the size that makes one notch on the desktop's portal. It knows what it
// holds down, so that it can let go of all of it.
#pragma once

#include "backends/wayland/remote_desktop_portal.h"
#include "journal/journal.h"

#include <set>

class PortalInjector {
public:
    explicit PortalInjector(RemoteDesktopPortal& portal);

    // Wakes the desktop's virtual devices, which some compositors make on the first event
    // and lose the events of until they exist.
    void WarmUp();
    void Play(const EVENTMSG& record);
    void ReleaseAll();

private:
    void PlayKey(const EVENTMSG& record);
    void MoveTo(int x, int y);
    void Button(int button, bool down);

    RemoteDesktopPortal& portal_;
    const int wheelStep_;
    std::set<int> keycodesHeld_;
    std::set<int> keysymsHeld_;
    std::set<int> buttonsHeld_;
};
