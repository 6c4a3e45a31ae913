// The journal hooks as the system runs them, on any desktop's input device: one record and
// one playback hook, each seeing only the input that comes after its installation; the
// playback hook pumped with HC_GETNEXT and HC_SKIP, a few due events per turn of the loop;
// the hooks taken away, with WM_CANCELJOURNAL posted through the journal's app-message
// sink, when the user presses Ctrl+Esc, or Ctrl+Break during a playback (input the playback
// made itself never counts), when the device is lost and when the playback's timer fails.
// The user's Ctrl+Break posts WM_PLAYBACKBREAK just before: the user wants the playback
// over, repetitions and all, where Ctrl+Esc ends only the one that runs. Whatever a
// playback holds is let go of however it ends.
//
// Free of any toolkit: it runs on the EventLoop it is given, which must outlive it.
#pragma once

#include "base/event_loop.h"
#include "journal/input_device.h"
#include "journal/journal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

// Watches playbacks from outside the hooks: what they inject, and the input the device
// captures meanwhile (the desktop's echo of the injected input, marked so, and the user's).
class PlaybackObserver {
public:
    // The playback hook's event went to the device at `tick`.
    virtual void OnPlayed(const EVENTMSG& event, DWORD tick) = 0;
    virtual void OnCaptured(const CapturedInput& input) = 0;

protected:
    ~PlaybackObserver() = default;
};

class JournalEmulation final : public JournalBackend, private InputDeviceListener {
public:
    JournalEmulation(EventLoop& loop, std::unique_ptr<InputDevice> device);
    // Removes the hooks, lets go of what a playback holds and closes the device. Stops being
    // the active backend if it is.
    ~JournalEmulation() override;
    JournalEmulation(const JournalEmulation&) = delete;
    JournalEmulation& operator=(const JournalEmulation&) = delete;

    // Null when the device cannot be reached or cannot capture, or (playback hook) cannot
    // inject or the loop refuses its timer.
    HHOOK SetHook(int idHook, HOOKPROC proc) override;
    BOOL Unhook(HHOOK hook) override;
    DWORD TickCount() override;

    bool IsHooked(int idHook) const {
        return (idHook == WH_JOURNALPLAYBACK ? playback_ : record_).handle != nullptr;
    }
    // Whether the user's Ctrl+Esc and Ctrl+Break reach the journal wherever they are pressed;
    // where they do not, the program passes on those its own window gets (CancelByUser).
    bool ReadsUserKeys() const { return device_->ReadsUserKeys(); }
    // The user pressed Ctrl+Esc, or Ctrl+Break (`playbackBreak`), where the device could not
    // see it: the hooks go as when the device sees it. Nothing without a hook.
    void CancelByUser(bool playbackBreak);

    // Why the hooks were last taken away by the system.
    enum class Cancel { ByUser, DeviceLost, TimerFailed };
    Cancel LastCancel() const { return lastCancel_; }

    // Hands the playbacks to `observer` (null: none) from their next event on; capture goes
    // on after a playback ends while observed, for the echo of its last events. The observer
    // must outlive the observation.
    void Observe(PlaybackObserver* observer);
    // See InputDevice::OwnInputUnseen and UserInputUnseen.
    std::string OwnInputUnseen() const { return device_->OwnInputUnseen(); }
    std::string UserInputUnseen() const { return device_->UserInputUnseen(); }

    // Lets go of every key and button a playback holds (on a termination signal, before the
    // loop ends).
    void ReleaseHeld();
    // Hands the input that has reached the device, but not yet the record hook, to the hook;
    // for a program that ends without returning to its loop.
    void TakeArrivedInput();
    // Whether the device was lost under a record hook, with no record hook installed since:
    // the recording was cut short, and the WM_CANCELJOURNAL that followed was no user's doing.
    bool DeviceLostWhileRecording() const { return deviceLostWhileRecording_; }
    // What the device had to say when it last refused a hook (what the user can do about
    // it), once: empty afterwards, and where it had nothing to add.
    std::string TakeHookRefusal() { return std::exchange(hookRefusal_, {}); }
    // What the device has to say about a playback that begins or is refused, once (see
    // InputDevice::TakeNotice).
    std::string TakeDeviceNotice() { return device_->TakeNotice(); }

private:
    struct Hook {
        HHOOK handle = nullptr;
        HOOKPROC proc = nullptr;
        // The hook gets the input that comes after this mark of the input stream.
        std::uint32_t mark = 0;
    };

    HHOOK InstallHook(int idHook, HOOKPROC proc);
    void OnMark(std::uint32_t mark) override { markReached_ = mark; }
    void OnInput(const CapturedInput& input) override;
    void OnLost() override;

    bool Reached(const Hook& hook) const {
        return static_cast<std::int32_t>(markReached_ - hook.mark) >= 0;
    }
    bool IsCancelChord(const CapturedInput& input) const;
    void PlayDueEvents();
    void PlayDueEventsUnflushed();
    void WaitForNextEvent(long delay);
    void EndPlayback();
    // The system takes the hooks away: the user's Ctrl+Esc, a playback timer that failed, or
    // Ctrl+Break during a playback, which also says that the user wants no more of it.
    void CancelHooks(Cancel cause, bool playbackBreak);
    void StopCaptureWhenUnused();

    std::unique_ptr<InputDevice> device_;
    std::unique_ptr<EventLoop::Timer> playbackTimer_;
    std::unique_ptr<EventLoop::Timer> captureTimer_;
    Hook record_;
    Hook playback_;
    std::uintptr_t lastHandle_ = 0;
    std::uint32_t markReached_ = 0;
    bool deviceLostWhileRecording_ = false;
    Cancel lastCancel_ = Cancel::ByUser;
    PlaybackObserver* observer_ = nullptr;
    std::string hookRefusal_;
};
