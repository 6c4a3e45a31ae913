// A Wayland session as the programs' desktop: playback through the desktop portal.
#pragma once

#include "backends/desktop.h"

class WaylandDesktop final : public Desktop {
public:
    const DesktopProblem& Problem() const override { return problem_; }
    std::string Note() const override {
        return "on Wayland, recorded pointer positions are rebuilt from the mouse's motion and "
               "are approximate";
    }
    std::unique_ptr<InputDevice> MakeInputDevice(EventLoop& loop) override;

private:
    DesktopProblem problem_;
};
