// The input device of a Wayland desktop: played events go through the desktop portal's
// remote desktop session, which the user grants once per program run. Capture for
// recordings is not available through it; such a device plays back only.
#pragma once

#include "backends/wayland/portal_injector.h"
#include "backends/wayland/remote_desktop_portal.h"
#include "base/event_loop.h"
#include "journal/input_device.h"

#include <cstdint>
#include <string>

class WaylandInputDevice final : public InputDevice {
public:
    // `loop` must outlive the device.
    explicit WaylandInputDevice(EventLoop& loop);
    ~WaylandInputDevice() override;
    WaylandInputDevice(const WaylandInputDevice&) = delete;
    WaylandInputDevice& operator=(const WaylandInputDevice&) = delete;

    void SetListener(InputDeviceListener* listener) override { listener_ = listener; }
    // Starts the portal session, asking the user the first time.
    bool Open() override;
    // Recording reads the input devices, which this backend does not do yet.
    bool CanCapture() const override;
    bool CanInject() const override { return portal_.Started(); }
    void Close() override;
    std::optional<std::uint32_t> StartCapture() override;
    void StopCapture() override {}
    void DeliverArrived() override {}
    void BeginPlayback() override {}
    void Inject(const EVENTMSG& event) override { injector_.Play(event); }
    bool Flush() override { return portal_.Flush(); }
    void ReleaseHeld() override { injector_.ReleaseAll(); }
    DWORD TickCount() override { return MonotonicTickCount(); }
    std::string Problem() const override;

private:
    InputDeviceListener* listener_ = nullptr;
    RemoteDesktopPortal portal_;
    PortalInjector injector_;
    std::uint32_t marks_ = 0;
    // The last thing asked was a recording.
    mutable bool recordingAsked_ = false;
};
