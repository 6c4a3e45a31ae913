// The input device of a Windows desktop: the user's input through the low-level hooks, played
// input through SendInput, recognised as this program's own by the tag it carries. The
// journal hooks themselves are gone from current Windows; these stand in for them.
#pragma once

#include "backends/windows/low_level_input.h"
#include "base/event_loop.h"
#include "journal/input_device.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>

class WindowsInputDevice final : public InputDevice {
public:
    // `loop` must outlive the device and run in the thread that uses it.
    explicit WindowsInputDevice(EventLoop& loop) : loop_(loop) {}
    ~WindowsInputDevice() override;
    WindowsInputDevice(const WindowsInputDevice&) = delete;
    WindowsInputDevice& operator=(const WindowsInputDevice&) = delete;

    void SetListener(InputDeviceListener* listener) override { listener_ = listener; }
    // The desktop is always there.
    bool Open(Use) override { return true; }
    void Close() override;
    // Installs the hooks: nothing when the system refuses them.
    std::optional<std::uint32_t> StartCapture() override;
    void StopCapture() override;
    void DeliverArrived() override { Deliver(); }
    void BeginPlayback() override {}
    void Inject(const EVENTMSG& event) override;
    // False when the system refused some of what was played since the last flush.
    bool Flush() override;
    void ReleaseHeld() override;
    DWORD TickCount() override { return MonotonicTickCount(); }
    bool ReadsUserKeys() const override { return true; }
    std::string Problem() const override { return problem_; }
    // SendInput takes a key by its virtual key whatever the layout.
    std::string TakeLeftOut() override { return {}; }

private:
    void Deliver();
    void Key(const EVENTMSG& event);
    void Button(int button, bool down, const EVENTMSG& event);
    void Sent(bool taken);

    EventLoop& loop_;
    InputDeviceListener* listener_ = nullptr;
    LowLevelInput input_;
    std::unique_ptr<EventLoop::Watch> watch_;
    std::uint32_t marks_ = 0;
    bool controlDown_ = false;
    bool refused_ = false;
    // What the playback holds: keys as (virtual key, scan code, extended), buttons 1 to 5.
    std::set<std::tuple<UINT, UINT, bool>> keysHeld_;
    std::set<int> buttonsHeld_;
    std::string problem_;
};
