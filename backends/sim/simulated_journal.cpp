#include "backends/sim/simulated_journal.h"

#include "journal/event_vocabulary.h"

namespace {
std::unique_ptr<SimulatedDevice> MakeDevice(SimulatedLoop& loop, SimulatedDevice*& device) {
    auto made = std::make_unique<SimulatedDevice>(loop);
    device = made.get();
    return made;
}
} // namespace

SimulatedJournal::SimulatedJournal()
    : emulation_(loop_, MakeDevice(loop_, device_)), previous_(SetJournalBackend(this)) {}

SimulatedJournal::~SimulatedJournal() {
    SetJournalBackend(previous_);
}

BOOL SimulatedJournal::Unhook(HHOOK hook) {
    const BOOL removed = emulation_.Unhook(hook);
    if (removed)
        ++unhookCount_;
    return removed;
}

void SimulatedJournal::Input(UINT message, UINT paramL, UINT paramH, DWORD hwnd) {
    device_->Arrive(EVENTMSG{message, paramL, paramH, loop_.Now(), hwnd}, false);
}

void SimulatedJournal::PressCtrlEsc() {
    // Ctrl is held for the Escape key alone; its own events would go into a recording.
    const bool wasHeld = device_->ControlHeld();
    device_->SetControlHeld(true);
    Input(WM_KEYDOWN, (0x01 << 8) | VK_ESCAPE, 0x01);
    device_->SetControlHeld(wasHeld);
}

bool SimulatedJournal::PlayNext() {
    const std::size_t before = Injections().size();
    while (IsHooked(WH_JOURNALPLAYBACK) && Injections().size() == before && loop_.Step()) {
    }
    return Injections().size() > before;
}

std::size_t SimulatedJournal::RunPlayback(std::size_t limit) {
    const std::size_t before = Injections().size();
    while (Injections().size() - before < limit && PlayNext()) {
    }
    return Injections().size() - before;
}
