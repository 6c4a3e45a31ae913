#include "backends/desktop.h"

#include "backends/wayland/wayland_desktop.h"
#include "backends/x11/x11_desktop.h"

#include <cstdlib>
#include <cstring>

namespace {

bool IsSet(const char* name) {
    const char* const value = std::getenv(name);
    return value && *value;
}

// BELVO_BACKEND (x11 or wayland) overrides what the session says it is.
bool UseWayland() {
    if (const char* chosen = std::getenv("BELVO_BACKEND"); chosen && *chosen)
        return std::strcmp(chosen, "wayland") == 0;
    const char* const session = std::getenv("XDG_SESSION_TYPE");
    return IsSet("WAYLAND_DISPLAY") || (session && std::strcmp(session, "wayland") == 0);
}

} // namespace

std::unique_ptr<Desktop> Desktop::Connect() {
    if (UseWayland())
        return std::make_unique<WaylandDesktop>();
    return std::make_unique<X11Desktop>();
}
