#include "backends/desktop.h"

#include "backends/x11/x11_desktop.h"

std::unique_ptr<Desktop> Desktop::Connect() {
    return std::make_unique<X11Desktop>();
}
