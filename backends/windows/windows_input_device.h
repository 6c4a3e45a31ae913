// The input device of a Windows desktop: the user's input through the low-level hooks, played
// input through SendInput, recognised as this program's own by the tag it carries. The
// journal hooks themselves are gone from current Windows; these stand in for them.
#pragma once

#include "backends/windows/elevated_window.h"
#include "backends/windows/low_level_input.h"
#include "base/event_loop.h"
#include "journal/input_device.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>

class WindowsInputDevice final : public InputDevice {
public:
    // `loop` must outlive the device and run in the thread that uses it; `probe` tells
    // whether the window in front runs elevated.
    explicit WindowsInputDevice(EventLoop& loop, std::unique_ptr<ElevationProbe> probe =
                                                     std::make_unique<SystemElevationProbe>())
        : loop_(loop), probe_(std::move(probe)) {}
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
    // Notes whether the window in front runs elevated, where the input would be dropped.
    void BeginPlayback() override { NoteElevatedWindow(); }
    void Inject(const EVENTMSG& event) override;
    // False when the system refused some of what was played since the last flush.
    bool Flush() override;
    void ReleaseHeld() override;
    DWORD TickCount() override { return MonotonicTickCount(); }
    bool ReadsUserKeys() const override { return true; }
    std::string OwnInputUnseen() const override { return {}; }
    std::string UserInputUnseen() const override { return {}; }
    std::string Problem() const override { return problem_; }
    std::string TakeNotice() override { return std::exchange(notice_, {}); }

private:
    void Deliver();
    void Key(const EVENTMSG& event);
    void Button(int button, bool down, const EVENTMSG& event);
    void Sent(bool taken);
    void NoteElevatedWindow();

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
    std::unique_ptr<ElevationProbe> probe_;
    // The elevated window is named once a session: the user knows it after that.
    bool elevatedWindowNamed_ = false;
    std::string notice_;
};
