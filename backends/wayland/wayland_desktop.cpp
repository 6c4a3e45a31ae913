#include "backends/wayland/wayland_desktop.h"

#include "backends/wayland/wayland_input_device.h"

std::unique_ptr<InputDevice> WaylandDesktop::MakeInputDevice(EventLoop& loop) {
    return std::make_unique<WaylandInputDevice>(loop);
}
