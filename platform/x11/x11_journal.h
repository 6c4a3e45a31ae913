// The journal backend of the programs: journal hooks on a real X11 display. The record hook
// gets every keyboard and mouse event of the whole display (RECORD extension), the playback
// hook's events are injected into it (XTEST extension). Everything runs in the Qt event loop
// of the thread that installs the hooks, as the journal callbacks require: a socket notifier
// reads the input, precise timers pace the playback.
//
// Use: create one (before or after the QCoreApplication), make it the active backend with
// SetJournalBackend(&journal), and install an app-message sink (SetAppMessageSink) that
// turns WM_CANCELJOURNAL into a Stop of the recorder. Hooks can be installed while a
// QCoreApplication or QApplication exists; the connections to the display are opened then,
// on connections of the backend's own. This header pulls in neither Qt nor Xlib.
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

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};
