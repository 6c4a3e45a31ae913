// The input device of a Wayland desktop: played events go through the desktop portal's
// remote desktop session, which the user grants once per program run; the user's input is
// read from the kernel's input devices (evdev), for recordings and for the cancel keys
// during a playback, where the user may read them.
#pragma once

#include "backends/wayland/evdev_capture.h"
#include "backends/wayland/portal_injector.h"
#include "backends/wayland/remote_desktop_portal.h"
#include "base/event_loop.h"
#include "journal/input_device.h"

#include <cstdint>
#include <string>

class WaylandInputDevice final : public InputDevice {
public:
    // `loop` must outlive the device; `consentParent` names the window over which the
    // desktop asks the user ("x11:<hex id>"), or gives nothing.
    explicit WaylandInputDevice(EventLoop& loop, std::function<std::string()> consentParent = {});
    ~WaylandInputDevice() override;
    WaylandInputDevice(const WaylandInputDevice&) = delete;
    WaylandInputDevice& operator=(const WaylandInputDevice&) = delete;

    void SetListener(InputDeviceListener* listener) override { listener_ = listener; }
    // A recording needs the input devices; a playback the portal's session (asking the user
    // the first time), and reads the input devices where it may.
    bool Open(Use use) override;
    void Close() override;
    std::optional<std::uint32_t> StartCapture() override;
    void StopCapture() override { capture_.Close(); }
    void DeliverArrived() override { capture_.Drain(); }
    void BeginPlayback() override {}
    void Inject(const EVENTMSG& event) override { injector_.Play(event); }
    bool Flush() override { return portal_.Flush(); }
    void ReleaseHeld() override { injector_.ReleaseAll(); }
    DWORD TickCount() override { return MonotonicTickCount(); }
    bool ReadsUserKeys() const override { return capture_.IsOpen(); }
    // What the portal plays never passes through the input devices.
    std::string OwnInputUnseen() const override {
        return "on Wayland nothing can observe the input that the desktop portal plays";
    }
    std::string UserInputUnseen() const override;
    std::string Problem() const override { return problem_; }
    // Keys played that the keyboard layout has no key for.
    std::string TakeNotice() override { return injector_.TakeLeftOut(); }

private:
    void Lose();

    InputDeviceListener* listener_ = nullptr;
    std::function<std::string()> consentParent_;
    RemoteDesktopPortal portal_;
    PortalInjector injector_;
    EvdevCapture capture_;
    std::uint32_t marks_ = 0;
    std::string problem_;
};
