// A journal "system" for tests and benchmarks: a tick count the caller sets, input handed
// to the record hook as the system would, and a playback hook run as the system runs it,
// with every injected event logged with the tick it was injected at.
#pragma once

#include "journal/journal.h"

#include <cstddef>
#include <vector>

class SimulatedJournal : public JournalBackend {
public:
    struct Injected {
        EVENTMSG event;
        DWORD tick;
    };

    // Becomes the active backend for its lifetime; the previous one comes back afterwards.
    SimulatedJournal();
    ~SimulatedJournal() override;
    SimulatedJournal(const SimulatedJournal&) = delete;
    SimulatedJournal& operator=(const SimulatedJournal&) = delete;

    HHOOK SetHook(int idHook, HOOKPROC proc) override;
    BOOL Unhook(HHOOK hook) override;
    DWORD TickCount() override { return tick_; }

    void SetTickCount(DWORD tick) { tick_ = tick; }
    void Advance(DWORD ms) { tick_ += ms; }

    // The next `count` hook installations fail.
    void FailHookInstalls(int count) { failingInstalls_ = count; }
    bool IsHooked(int idHook) const { return slot(idHook).hook != nullptr; }
    int UnhookCount() const { return unhookCount_; }

    // The user makes an input event now: the record hook, if any, gets it stamped with the
    // current tick.
    void Input(UINT message, UINT paramL, UINT paramH = 0, DWORD hwnd = 0);

    // How many times the system asks for each event with HC_GETNEXT once it is due (>= 1).
    void SetGetNextRepeats(int repeats) { getNextRepeats_ = repeats; }

    // Plays one event of the installed playback hook: asks for it, waits the delays it
    // returns on the simulated clock, injects it, then tells the hook to skip to the next.
    // Returns false when no playback hook is installed.
    bool PlayNext();
    // Plays until no playback hook is left (a hook installed from inside goes on running).
    // Returns the number of events played; stops after `limit` events.
    std::size_t RunPlayback(std::size_t limit = 1000000);
    const std::vector<Injected>& Injections() const { return injected_; }
    void ClearInjections() { injected_.clear(); }

    // The system cancels every journal hook on its own and posts WM_CANCELJOURNAL.
    void CancelHooks();

private:
    struct Slot {
        HHOOK hook = nullptr;
        HOOKPROC proc = nullptr;
    };
    Slot& slot(int idHook) { return idHook == WH_JOURNALRECORD ? record_ : playback_; }
    const Slot& slot(int idHook) const { return idHook == WH_JOURNALRECORD ? record_ : playback_; }

    JournalBackend* previous_ = nullptr;
    DWORD tick_ = 0;
    int failingInstalls_ = 0;
    int getNextRepeats_ = 1;
    int unhookCount_ = 0;
    std::uintptr_t nextHandle_ = 1;
    Slot record_;
    Slot playback_;
    std::vector<Injected> injected_;
};
