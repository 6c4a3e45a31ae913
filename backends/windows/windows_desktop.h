// The Windows desktop: always there, input through the low-level hooks and SendInput.
#pragma once

#include "backends/desktop.h"

class WindowsDesktop final : public Desktop {
public:
    const DesktopProblem& Problem() const override { return problem_; }
    std::string Note() const override { return {}; }
    // Windows asks no consent.
    std::unique_ptr<InputDevice> MakeInputDevice(EventLoop& loop, ConsentParent parent) override;

private:
    DesktopProblem problem_;
};
