// What play and record run in: an event loop without a window, with the journal on the
// session's desktop as the active backend, and one stop request for the system's cancel
// (Ctrl+Esc, a display gone) and for SIGINT, SIGTERM, SIGHUP and SIGQUIT.
#pragma once

#include "backends/desktop.h"
#include "journal/journal_emulation.h"
#include "system/program_event_loop.h"
#include "system/termination_signals.h"

#include <functional>
#include <memory>
#include <string>

class DesktopSession {
public:
    // Throws when the desktop (`backend`: see Desktop::Connect) cannot be reached.
    // `onStopRequest` runs in the loop.
    DesktopSession(const std::string& backend, std::function<void()> onStopRequest);
    // Unbinds and stops the recorder while the loop and the desktop still exist.
    ~DesktopSession();
    DesktopSession(const DesktopSession&) = delete;
    DesktopSession& operator=(const DesktopSession&) = delete;

    // Runs `start` in the loop once `waitMs` have passed, then the loop until Quit() or
    // SIGINT, SIGTERM, SIGHUP or SIGQUIT, which also let go of whatever a playback holds.
    // What `start` throws, or the recorder reports from its callbacks, ends the loop and is
    // thrown from here. Returns the signal that ended the loop, or 0.
    int Run(DWORD waitMs, std::function<void()> start);
    void Quit();
    EventLoop& Loop() { return loop_; }
    JournalEmulation& Journal() { return *journal_; }
    // Whether the display went away under the recording, ending it.
    bool DisplayLostWhileRecording() const { return journal_->DeviceLostWhileRecording(); }

private:
    // What the desktop has to say about the playback begun or refused, on the error stream.
    void TellDeviceNotice();
    void Fail(const std::string& message);

    ProgramEventLoop loop_;
    // Held while the session lasts: a server whose last client leaves resets itself.
    std::unique_ptr<Desktop> desktop_;
    std::unique_ptr<JournalEmulation> journal_;
    std::unique_ptr<TerminationSignals> signals_;
    JournalBackend* previousBackend_ = nullptr;
    std::string error_;
};
