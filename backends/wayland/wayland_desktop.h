// A Wayland session as the programs' desktop: playback through the desktop portal,
// recording from the input devices.
#pragma once

#include "backends/desktop.h"

class WaylandDesktop final : public Desktop {
public:
    const DesktopProblem& Problem() const override { return problem_; }
    // What cannot be done here (no access to the input devices), else that recorded
    // positions are approximate.
    std::string Note() const override;
    std::unique_ptr<InputDevice> MakeInputDevice(EventLoop& loop, ConsentParent parent) override;

private:
    DesktopProblem problem_;
};
