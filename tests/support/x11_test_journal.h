// The journal as the window program runs it, on an X11 display of the test's choosing: the
// emulation on Qt's loop, with the X11 device. Make it the active backend with
// SetJournalBackend(&journal.emulation).
#pragma once

#include "backends/x11/x11_input_device.h"
#include "journal/journal_emulation.h"
#include "system/qt/qt_event_loop.h"

#include <memory>
#include <string>

struct X11TestJournal {
    // `displayName` empty: the display named by the DISPLAY variable.
    explicit X11TestJournal(std::string displayName = {})
        : emulation(loop, std::make_unique<X11InputDevice>(loop, std::move(displayName))) {}

    QtEventLoop loop;
    JournalEmulation emulation;
};
