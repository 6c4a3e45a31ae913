#include "backends/windows/windows_desktop.h"

#include "backends/windows/windows_input_device.h"

std::unique_ptr<InputDevice> WindowsDesktop::MakeInputDevice(EventLoop& loop, ConsentParent) {
    return std::make_unique<WindowsInputDevice>(loop);
}
