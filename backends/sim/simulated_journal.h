// A journal "system" for tests and benchmarks: the journal emulation that the programs run,
// on a simulated device and loop. The caller sets the tick count, makes the user's input,
// and runs the playback as the loop would, with every injected event logged with the tick
// it was injected at.
#pragma once

#include "backends/sim/simulated_device.h"
#include "backends/sim/simulated_loop.h"
#include "journal/journal_emulation.h"

#include <cstddef>
#include <vector>

class SimulatedJournal : public JournalBackend {
public:
    using Injected = SimulatedDevice::Injected;

    // Becomes the active backend for its lifetime; the previous one comes back afterwards.
    SimulatedJournal();
    ~SimulatedJournal() override;
    SimulatedJournal(const SimulatedJournal&) = delete;
    SimulatedJournal& operator=(const SimulatedJournal&) = delete;

    HHOOK SetHook(int idHook, HOOKPROC proc) override { return emulation_.SetHook(idHook, proc); }
    BOOL Unhook(HHOOK hook) override;
    DWORD TickCount() override { return loop_.Now(); }

    void SetTickCount(DWORD tick) { loop_.SetNow(tick); }
    void Advance(DWORD ms) { loop_.Advance(ms); }

    // The next `count` hook installations fail.
    void FailHookInstalls(int count) { device_->FailOpenings(count); }
    bool IsHooked(int idHook) const { return emulation_.IsHooked(idHook); }
    int UnhookCount() const { return unhookCount_; }

    // The user makes an input event now, stamped with the current tick.
    void Input(UINT message, UINT paramL, UINT paramH = 0, DWORD hwnd = 0);
    // The user presses Ctrl+Esc: the system cancels every journal hook.
    void PressCtrlEsc();

    // Plays the installed playback hook's next event: runs the loop, moving the simulated
    // clock on to each wait, until it is injected, with the events due together with it
    // (they go in one turn of the loop). False when nothing was played.
    bool PlayNext();
    // Plays until no playback hook is left (a hook installed from inside goes on running).
    // Returns the number of events played; stops once `limit` events are played.
    std::size_t RunPlayback(std::size_t limit = 1000000);
    const std::vector<Injected>& Injections() const { return device_->Injections(); }
    void ClearInjections() { device_->ClearInjections(); }

    SimulatedLoop& Loop() { return loop_; }
    SimulatedDevice& Device() { return *device_; }
    JournalEmulation& Emulation() { return emulation_; }

private:
    SimulatedLoop loop_;
    SimulatedDevice* device_;
    JournalEmulation emulation_;
    JournalBackend* previous_ = nullptr;
    int unhookCount_ = 0;
};
