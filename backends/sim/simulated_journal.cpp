#include "backends/sim/simulated_journal.h"

SimulatedJournal::SimulatedJournal() : previous_(SetJournalBackend(this)) {}

SimulatedJournal::~SimulatedJournal() {
    SetJournalBackend(previous_);
}

HHOOK SimulatedJournal::SetHook(int idHook, HOOKPROC proc) {
    if (failingInstalls_ > 0) {
        --failingInstalls_;
        return nullptr;
    }
    Slot& s = slot(idHook);
    s.hook = reinterpret_cast<HHOOK>(nextHandle_++);
    s.proc = proc;
    return s.hook;
}

BOOL SimulatedJournal::Unhook(HHOOK hook) {
    for (Slot* s : {&record_, &playback_}) {
        if (s->hook == hook) {
            *s = Slot{};
            ++unhookCount_;
            return TRUE;
        }
    }
    return FALSE;
}

void SimulatedJournal::Input(UINT message, UINT paramL, UINT paramH, DWORD hwnd) {
    if (!record_.proc)
        return;
    EVENTMSG event{message, paramL, paramH, tick_, hwnd};
    record_.proc(HC_ACTION, 0, reinterpret_cast<LPARAM>(&event));
}

bool SimulatedJournal::PlayNext() {
    if (!playback_.proc)
        return false;
    const HHOOK hook = playback_.hook;
    EVENTMSG event{};
    // The system polls until the event is due, then may ask for it a few more times.
    for (;;) {
        const LRESULT delay = playback_.proc(HC_GETNEXT, 0, reinterpret_cast<LPARAM>(&event));
        if (delay <= 0)
            break;
        tick_ += static_cast<DWORD>(delay);
    }
    for (int i = 1; i < getNextRepeats_; ++i)
        playback_.proc(HC_GETNEXT, 0, reinterpret_cast<LPARAM>(&event));
    injected_.push_back({event, tick_});
    if (playback_.hook == hook)
        playback_.proc(HC_SKIP, 0, 0);
    return true;
}

std::size_t SimulatedJournal::RunPlayback(std::size_t limit) {
    std::size_t played = 0;
    while (played < limit && PlayNext())
        ++played;
    return played;
}

void SimulatedJournal::CancelHooks() {
    record_ = Slot{};
    playback_ = Slot{};
    PostAppMessage(WM_CANCELJOURNAL);
}
