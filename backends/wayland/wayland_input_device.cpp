#include "backends/wayland/wayland_input_device.h"

WaylandInputDevice::WaylandInputDevice(EventLoop& loop, std::function<std::string()> consentParent)
    : consentParent_(std::move(consentParent)), portal_(loop, [this] { Lose(); }),
      injector_(portal_), capture_(
                              loop,
                              [this](const CapturedInput& input) {
                                  if (listener_)
                                      listener_->OnInput(input);
                              },
                              [this] { Lose(); }) {}

WaylandInputDevice::~WaylandInputDevice() {
    Close();
}

void WaylandInputDevice::Lose() {
    if (listener_)
        listener_->OnLost();
}

bool WaylandInputDevice::Open(Use use) {
    problem_.clear();
    if (use == Use::Recording) {
        if (!capture_.Open())
            problem_ = capture_.Problem();
        return problem_.empty();
    }
    if (!portal_.Started()) {
        if (!portal_.Start(consentParent_ ? consentParent_() : std::string())) {
            problem_ = portal_.Problem();
            return false;
        }
        injector_.WarmUp();
    }
    // Without the input devices the user's Ctrl+Esc goes unseen; the playback still runs.
    capture_.Open();
    return true;
}

std::string WaylandInputDevice::UserInputUnseen() const {
    if (const std::string unreadable = EvdevCapture::Unreadable(); !unreadable.empty())
        return "the input devices cannot be read (" + unreadable +
               "); membership of the input group (" + JoinInputGroup + ") lets Belvo read them";
    return {};
}

void WaylandInputDevice::Close() {
    injector_.ReleaseAll();
    portal_.Close();
    capture_.Close();
}

// Whatever the devices hold was made before the mark.
std::optional<std::uint32_t> WaylandInputDevice::StartCapture() {
    capture_.Drain();
    if (listener_)
        listener_->OnMark(++marks_);
    return marks_;
}
