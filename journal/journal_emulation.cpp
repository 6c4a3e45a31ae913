#include "journal/journal_emulation.h"

#include "journal/event_vocabulary.h"

namespace {

// Events due at the same time are played a few per turn of the loop, so that input and the
// program's own events are not held up by a long burst.
constexpr int EventsPerTurn = 16;

// Hook callbacks report their own failures; whatever they might still throw must not
// unwind through the loop.
LRESULT CallHook(HOOKPROC proc, int code, EVENTMSG* event) noexcept {
    try {
        return proc(code, 0, reinterpret_cast<LPARAM>(event));
    } catch (...) {
        return 0;
    }
}

bool IsKeyDown(const EVENTMSG& record) {
    return record.message == WM_KEYDOWN || record.message == WM_SYSKEYDOWN;
}

} // namespace

JournalEmulation::JournalEmulation(EventLoop& loop, std::unique_ptr<InputDevice> device)
    : device_(std::move(device)), playbackTimer_(loop.MakeTimer([this] { PlayDueEvents(); })),
      captureTimer_(loop.MakeTimer([this] {
          if (!record_.handle && !playback_.handle && !observer_)
              device_->StopCapture();
      })) {
    device_->SetListener(this);
}

JournalEmulation::~JournalEmulation() {
    JournalBackend* const active = SetJournalBackend(nullptr);
    if (active != this)
        SetJournalBackend(active);
    record_ = {};
    EndPlayback();
    captureTimer_.reset();
    device_->StopCapture();
    device_->Close();
}

HHOOK JournalEmulation::SetHook(int idHook, HOOKPROC proc) {
    hookRefusal_.clear();
    const HHOOK hook = InstallHook(idHook, proc);
    if (!hook)
        hookRefusal_ = device_->Problem();
    return hook;
}

HHOOK JournalEmulation::InstallHook(int idHook, HOOKPROC proc) {
    const bool playback = idHook == WH_JOURNALPLAYBACK;
    if (!device_->Open(playback ? InputDevice::Use::Playback : InputDevice::Use::Recording))
        return nullptr;
    const std::optional<std::uint32_t> mark = device_->StartCapture();
    // A playback that its timer would never wake is no playback.
    if (!mark || (playback && !playbackTimer_->Start(0))) {
        StopCaptureWhenUnused();
        return nullptr;
    }
    Hook& hook = playback ? playback_ : record_;
    hook = Hook{reinterpret_cast<HHOOK>(++lastHandle_), proc, *mark};
    if (playback)
        device_->BeginPlayback();
    else
        deviceLostWhileRecording_ = false;
    return hook.handle;
}

BOOL JournalEmulation::Unhook(HHOOK hook) {
    if (!hook)
        return FALSE;
    if (record_.handle == hook) {
        record_ = {};
    } else if (playback_.handle == hook) {
        EndPlayback();
    } else {
        return FALSE;
    }
    StopCaptureWhenUnused();
    return TRUE;
}

DWORD JournalEmulation::TickCount() {
    return device_->TickCount();
}

void JournalEmulation::ReleaseHeld() {
    device_->ReleaseHeld();
}

void JournalEmulation::TakeArrivedInput() {
    device_->DeliverArrived();
}

void JournalEmulation::CancelByUser(bool playbackBreak) {
    if (record_.handle || playback_.handle)
        CancelHooks(Cancel::ByUser, playbackBreak && playback_.handle);
}

void JournalEmulation::Observe(PlaybackObserver* observer) {
    observer_ = observer;
    if (!observer_)
        StopCaptureWhenUnused();
}

void JournalEmulation::OnInput(const CapturedInput& input) {
    if (observer_)
        observer_->OnCaptured(input);
    if (!input.injected && IsCancelChord(input)) {
        // Ctrl+Break cancels only a playback; during a recording it is the recording's end.
        CancelHooks(Cancel::ByUser, VirtualKeyOf(input.record) == VK_CANCEL);
        return;
    }
    if (!record_.handle || !Reached(record_))
        return;
    EVENTMSG record = input.record;
    CallHook(record_.proc, HC_ACTION, &record);
}

bool JournalEmulation::IsCancelChord(const CapturedInput& input) const {
    const bool playing = playback_.handle && Reached(playback_);
    const bool hooked = playing || (record_.handle && Reached(record_));
    if (!hooked || !IsKeyDown(input.record))
        return false;
    const UINT key = VirtualKeyOf(input.record);
    return (key == VK_ESCAPE && input.controlHeld) || (playing && key == VK_CANCEL);
}

void JournalEmulation::OnLost() {
    const bool hooked = record_.handle || playback_.handle;
    if (record_.handle)
        deviceLostWhileRecording_ = true;
    if (hooked)
        lastCancel_ = Cancel::DeviceLost;
    record_ = {};
    EndPlayback();
    device_->Close();
    if (hooked)
        PostAppMessage(WM_CANCELJOURNAL);
}

void JournalEmulation::EndPlayback() {
    if (!playback_.handle)
        return;
    playback_ = {};
    playbackTimer_->Stop();
    device_->ReleaseHeld();
}

void JournalEmulation::CancelHooks(Cancel cause, bool playbackBreak) {
    lastCancel_ = cause;
    record_ = {};
    EndPlayback();
    StopCaptureWhenUnused();
    if (playbackBreak)
        PostAppMessage(WM_PLAYBACKBREAK);
    PostAppMessage(WM_CANCELJOURNAL);
}

// Not at once: a playback that repeats removes its hook and installs the next one within
// the same callback, and capture goes on for it.
void JournalEmulation::StopCaptureWhenUnused() {
    if (!captureTimer_->Start(0) && !record_.handle && !playback_.handle && !observer_)
        device_->StopCapture();
}

void JournalEmulation::PlayDueEvents() {
    PlayDueEventsUnflushed();
    if (!device_->Flush())
        OnLost();
}

void JournalEmulation::PlayDueEventsUnflushed() {
    for (int played = 0; played < EventsPerTurn; ++played) {
        const HHOOK hook = playback_.handle;
        if (!hook)
            return;
        EVENTMSG event{};
        const LRESULT delay = CallHook(playback_.proc, HC_GETNEXT, &event);
        if (playback_.handle != hook)
            return;
        if (delay > 0) {
            WaitForNextEvent(delay);
            return;
        }
        device_->Inject(event);
        if (observer_)
            observer_->OnPlayed(event, device_->TickCount());
        CallHook(playback_.proc, HC_SKIP, nullptr);
        // Removed inside (the end, a stop), perhaps with the next playback's hook installed,
        // which runs on its own.
        if (playback_.handle != hook)
            return;
    }
    WaitForNextEvent(0);
}

void JournalEmulation::WaitForNextEvent(long delay) {
    // A playback that can no longer wait for its events is cancelled, as on a lost device.
    if (!playbackTimer_->Start(delay))
        CancelHooks(Cancel::TimerFailed, false);
}
