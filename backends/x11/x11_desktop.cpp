#include "backends/x11/x11_desktop.h"

#include "backends/x11/x11_input_device.h"
#include "backends/x11/x_connection.h"

#include <cstdlib>

X11Desktop::X11Desktop() {
    const char* const display = std::getenv("DISPLAY");
    if (!display || !*display) {
        problem_.kind = DesktopProblem::Kind::DisplayNotSet;
        return;
    }
    held_ = XConnection::Open({});
    if (!held_)
        problem_ = DesktopProblem{DesktopProblem::Kind::DisplayNotOpened, display};
}

X11Desktop::~X11Desktop() = default;

std::string X11Desktop::Note() const {
    if (!IsWaylandSession())
        return {};
    return "this is a Wayland session; only X11 programs (those running through XWayland) are "
           "recorded and played back.";
}

std::unique_ptr<InputDevice> X11Desktop::MakeInputDevice(EventLoop& loop, ConsentParent) {
    return std::make_unique<X11InputDevice>(loop);
}
