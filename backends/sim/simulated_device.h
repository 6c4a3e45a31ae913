// An input device for tests and benchmarks: input is what the test makes, on the simulated
// loop's clock; injected events are logged with the tick they were injected at. It fails
// on demand: hooks that cannot be installed, a device that is lost.
#pragma once

#include "backends/sim/simulated_loop.h"
#include "journal/input_device.h"

#include <cstdint>
#include <deque>
#include <variant>
#include <vector>

class SimulatedDevice final : public InputDevice {
public:
    struct Injected {
        EVENTMSG event;
        DWORD tick;
    };

    explicit SimulatedDevice(SimulatedLoop& loop) : loop_(loop) {}

    // The next `count` openings fail, so hooks cannot be installed.
    void FailOpenings(int count) { failingOpenings_ = count; }
    // Input made from now on waits in the device until Deliver() (or until it is held no
    // more): a stream that lags behind.
    void HoldDelivery(bool hold) { holding_ = hold; }
    // The input stream gets an event; Ctrl is tracked from the key events that went before.
    void Arrive(const EVENTMSG& record, bool injected);
    bool ControlHeld() const { return controlHeld_; }
    void SetControlHeld(bool held) { controlHeld_ = held; }
    void Deliver();
    // The desktop goes away.
    void Lose();

    const std::vector<Injected>& Injections() const { return injected_; }
    void ClearInjections() { injected_.clear(); }
    int Releases() const { return releases_; }

    void SetListener(InputDeviceListener* listener) override { listener_ = listener; }
    bool Open(Use use) override;
    void Close() override;
    std::optional<std::uint32_t> StartCapture() override;
    void StopCapture() override;
    void DeliverArrived() override { Deliver(); }
    void BeginPlayback() override {}
    void Inject(const EVENTMSG& event) override { injected_.push_back({event, loop_.Now()}); }
    bool Flush() override { return true; }
    void ReleaseHeld() override { ++releases_; }
    DWORD TickCount() override { return loop_.Now(); }
    bool ReadsUserKeys() const override { return readsUserKeys_; }
    // The user's keys reach the device (or, as on some desktops, they do not).
    void SetReadsUserKeys(bool reads) { readsUserKeys_ = reads; }
    std::string Problem() const override { return {}; }
    std::string OwnInputUnseen() const override { return {}; }
    std::string UserInputUnseen() const override { return {}; }

private:
    using Arrival = std::variant<std::uint32_t, CapturedInput>;

    SimulatedLoop& loop_;
    InputDeviceListener* listener_ = nullptr;
    bool open_ = false;
    bool capturing_ = false;
    bool holding_ = false;
    bool readsUserKeys_ = true;
    bool controlHeld_ = false;
    int failingOpenings_ = 0;
    int releases_ = 0;
    std::uint32_t marks_ = 0;
    std::deque<Arrival> arrived_;
    std::vector<Injected> injected_;
};
