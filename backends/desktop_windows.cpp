#include "backends/desktop.h"

#include "backends/windows/windows_desktop.h"

// Windows has one desktop.
std::unique_ptr<Desktop> Desktop::Connect(const std::string&) {
    return std::make_unique<WindowsDesktop>();
}

bool IsWaylandSession() {
    return false;
}
