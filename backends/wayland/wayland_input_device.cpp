#include "backends/wayland/wayland_input_device.h"

WaylandInputDevice::WaylandInputDevice(EventLoop& loop)
    : portal_(loop,
              [this] {
                  if (listener_)
                      listener_->OnLost();
              }),
      injector_(portal_) {}

WaylandInputDevice::~WaylandInputDevice() {
    Close();
}

bool WaylandInputDevice::CanCapture() const {
    recordingAsked_ = true;
    return false;
}

std::string WaylandInputDevice::Problem() const {
    if (recordingAsked_)
        return "the Wayland backend plays back only; record X11 programs with the X11 backend "
               "(BELVO_BACKEND=x11, or belvo-rec's --backend x11)";
    return portal_.Problem();
}

bool WaylandInputDevice::Open() {
    recordingAsked_ = false;
    if (portal_.Started())
        return true;
    if (!portal_.Start({}))
        return false;
    injector_.WarmUp();
    return true;
}

void WaylandInputDevice::Close() {
    injector_.ReleaseAll();
    portal_.Close();
}

// No input is captured, so a mark has nothing to wait for.
std::optional<std::uint32_t> WaylandInputDevice::StartCapture() {
    if (!portal_.Started())
        return std::nullopt;
    if (listener_)
        listener_->OnMark(++marks_);
    return marks_;
}
