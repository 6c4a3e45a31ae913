#include "app/qt_platform.h"

#include <cstdlib>
#include <cstring>

std::string UseX11Platform() {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const char* const wayland = std::getenv("WAYLAND_DISPLAY");
    const char* const session = std::getenv("XDG_SESSION_TYPE");
    if ((wayland && *wayland) || (session && std::strcmp(session, "wayland") == 0))
        return "Belvo: this is a Wayland session; only X11 programs (those running through "
               "XWayland) are recorded and played back.";
    return {};
}
