#include "backends/wayland/wayland_desktop.h"

#include "backends/wayland/evdev_capture.h"
#include "backends/wayland/wayland_input_device.h"

std::string WaylandDesktop::Note() const {
    if (const std::string unreadable = EvdevCapture::Unreadable(); !unreadable.empty())
        return "the input devices cannot be read (" + unreadable +
               "): nothing can be recorded, and a playback stops only by Ctrl+Esc or Ctrl+Break "
               "in Belvo's own window, or by Ctrl+C in a terminal; membership of the input "
               "group (" +
               JoinInputGroup + ") lets Belvo read them";
    return "on Wayland, recorded pointer positions are rebuilt from the mouse's motion and are "
           "approximate";
}

std::unique_ptr<InputDevice> WaylandDesktop::MakeInputDevice(EventLoop& loop,
                                                             ConsentParent parent) {
    return std::make_unique<WaylandInputDevice>(loop, std::move(parent));
}
