#include "app/x11_session.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>

namespace {
bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}
} // namespace

X11DisplayCheck::X11DisplayCheck() {
    if (!IsSet("DISPLAY")) {
        problem_ = "Belvo: no X display (DISPLAY is not set); Belvo needs an X11 desktop.";
        return;
    }
    display_ = XOpenDisplay(nullptr);
    if (!display_)
        problem_ =
            std::string("Belvo: cannot open the X display \"") + std::getenv("DISPLAY") + "\".";
}

X11DisplayCheck::~X11DisplayCheck() {
    if (display_)
        XCloseDisplay(display_);
}

std::string UseX11Platform() {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    const char* session = std::getenv("XDG_SESSION_TYPE");
    if (IsSet("WAYLAND_DISPLAY") || (session && std::strcmp(session, "wayland") == 0))
        return "Belvo: this is a Wayland session; only X11 programs (those running through "
               "XWayland) are recorded and played back.";
    return {};
}
