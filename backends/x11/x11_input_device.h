// The input device of an X11 display: every keyboard and mouse event of the whole display
// is captured through the RECORD extension, played events are injected through XTEST. Keys
// the keyboard map lacks are typed through spare keycodes whose empty map comes back
// afterwards. The connections to the display, the device's own, are opened on Open(); a
// display that goes away is reported lost rather than ending the program. This header
// pulls in no Xlib.
#pragma once

#include "base/event_loop.h"
#include "journal/input_device.h"

#include <memory>
#include <string>

class InputMonitor;

class X11InputDevice final : public InputDevice {
public:
    // `displayName` empty: the display named by the DISPLAY variable. `loop` must outlive
    // the device.
    explicit X11InputDevice(EventLoop& loop, std::string displayName = {});
    ~X11InputDevice() override;
    X11InputDevice(const X11InputDevice&) = delete;
    X11InputDevice& operator=(const X11InputDevice&) = delete;

    void SetListener(InputDeviceListener* listener) override { listener_ = listener; }
    // A playback needs XTEST; RECORD is checked when capture starts.
    bool Open(Use use) override;
    void Close() override;
    // Nothing when the display lacks RECORD or the loop cannot watch its connection.
    std::optional<std::uint32_t> StartCapture() override;
    void StopCapture() override;
    void DeliverArrived() override;
    void BeginPlayback() override;
    void Inject(const EVENTMSG& event) override;
    bool Flush() override;
    void ReleaseHeld() override;
    DWORD TickCount() override;
    bool ReadsUserKeys() const override { return true; }
    std::string OwnInputUnseen() const override { return {}; }
    std::string UserInputUnseen() const override { return {}; }
    // A display that cannot be opened is told before the journal runs.
    std::string Problem() const override { return {}; }

private:
    struct Session;

    bool Lost() const;
    bool Connect();
    // Measures how server time stamps map to tick counts.
    bool SyncClocks();
    void OnArrived();
    void Deliver();

    std::string displayName_;
    InputDeviceListener* listener_ = nullptr;
    std::unique_ptr<Session> session_;
    std::unique_ptr<InputMonitor> monitor_;
    // Server time plus this is the tick count.
    DWORD tickOffset_ = 0;
};
