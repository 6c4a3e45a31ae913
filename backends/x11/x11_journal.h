// The journal backend of the programs: journal hooks on a real X11 display. The record hook
// gets every keyboard and mouse event of the whole display (RECORD extension), the playback
// hook's events are injected into it (XTEST extension). Everything runs in the Qt event loop
// of the thread that installs the hooks, as the journal callbacks require: a socket notifier
// reads the input, precise timers pace the playback.
//
// As the system does, it removes its hooks on its own and posts WM_CANCELJOURNAL through the
// journal API's app-message sink when the user presses Ctrl+Esc, or Ctrl+Break during a
// playback (input it injected itself never counts), and when the display or one of its
// extensions fails. The user's Ctrl+Break posts WM_PLAYBACKBREAK just before: the user wants
// the playback over, repetitions and all, where Ctrl+Esc ends only the one that runs.
// Whatever a playback holds down is let go of when it ends, stops or is cancelled, and keys
// the keyboard map lacks are typed through spare keycodes whose empty map comes back
// afterwards.
//
// Use: create one (before or after the QCoreApplication), make it the active backend with
// SetJournalBackend(&journal), install an app-message sink (SetAppMessageSink) that turns
// WM_CANCELJOURNAL into a Stop of the recorder, and call QuitOnTerminationSignals() once the
// QCoreApplication exists. Hooks can be installed while a QCoreApplication or QApplication
// exists; the connections to the display, the backend's own, are opened then. This header
// pulls in neither Qt nor Xlib.
#pragma once

#include "journal/journal.h"

#include <memory>
#include <string>

class X11Journal : public JournalBackend {
public:
    // `displayName` empty: the display named by the DISPLAY variable.
    explicit X11Journal(std::string displayName = {});
    // Removes the hooks and closes the connections, even when the display is gone, and
    // touches no Qt object once the QCoreApplication has been destroyed. Stops being the
    // active backend if it is.
    ~X11Journal() override;
    X11Journal(const X11Journal&) = delete;
    X11Journal& operator=(const X11Journal&) = delete;

    // Null without a QCoreApplication, without a display, or when the display lacks RECORD
    // (either hook) or XTEST (the playback hook).
    HHOOK SetHook(int idHook, HOOKPROC proc) override;
    BOOL Unhook(HHOOK hook) override;
    DWORD TickCount() override;

    // From now on SIGINT, SIGTERM, SIGHUP and SIGQUIT let go of every key and button a
    // playback holds, give the keyboard map back, and end the Qt event loop with exit code
    // 128 + the signal's number; a second signal ends the program at once. Needs a
    // QCoreApplication.
    void QuitOnTerminationSignals();

    // Hands the input that has reached the backend, but not yet the record hook, to the hook;
    // for a program that ends without returning to its event loop (Qt's X11 platform calls
    // exit() when its own connection to a display that went away breaks).
    void TakeArrivedInput();

    // Whether the display went away (or broke the connection) under a record hook, with no
    // record hook installed since: the recording that the hook fed was cut short by the loss,
    // and the WM_CANCELJOURNAL that followed was no user's doing.
    bool DisplayLostWhileRecording() const;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
