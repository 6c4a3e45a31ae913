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

bool UseWayland(const std::string& chosen) {
    if (!chosen.empty())
        return chosen == "wayland";
    if (const char* variable = std::getenv("BELVO_BACKEND"); variable && *variable)
        return std::strcmp(variable, "wayland") == 0;
    return IsWaylandSession();
}

} // namespace

bool IsWaylandSession() {
    const char* const session = std::getenv("XDG_SESSION_TYPE");
    return IsSet("WAYLAND_DISPLAY") || (session && std::strcmp(session, "wayland") == 0);
}

std::unique_ptr<Desktop> Desktop::Connect(const std::string& chosen) {
    if (UseWayland(chosen))
        return std::make_unique<WaylandDesktop>();
    return std::make_unique<X11Desktop>();
}
