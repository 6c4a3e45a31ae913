#include "cli/desktop_session.h"

// Qt's headers come before Xlib's, whose macros would break them.
#include <QTimer>

#include "backends/x11/x11_journal.h"
#include "backends/x11/x_connection.h"
#include "base/exception.h"
#include "engine/recorder.h"

#include <cstdlib>
#include <exception>

DesktopSession::DesktopSession(std::function<void()> onStopRequest) : app_(argc_, argv_) {
    // Say which display is missing rather than that a hook cannot be created.
    display_ = XConnection::Open({});
    if (!display_) {
        const char* display = std::getenv("DISPLAY");
        throw Exception(display && *display ? "cannot open display \"" + std::string(display) + "\""
                                            : std::string("no X display (DISPLAY is not set)"));
    }
    journal_ = std::make_unique<X11Journal>();
    previousBackend_ = SetJournalBackend(journal_.get());
    journal_->QuitOnTerminationSignals();
    SetAppMessageSink([this, onStopRequest](UINT message) {
        if (message == WM_CANCELJOURNAL)
            QTimer::singleShot(0, &app_, onStopRequest);
    });
    SetRecorderErrorReport([this](const std::string& message) { Fail(message); });
}

DesktopSession::~DesktopSession() {
    TheRecorder->OnChange = nullptr;
    TheRecorder->Stop();
    SetRecorderErrorReport(nullptr);
    SetAppMessageSink(nullptr);
    SetJournalBackend(previousBackend_);
    journal_.reset();
    display_.reset();
}

int DesktopSession::Run(DWORD waitMs, std::function<void()> start) {
    QTimer::singleShot(static_cast<int>(waitMs), &app_, [this, start] {
        try {
            start();
        } catch (const std::exception& e) {
            Fail(e.what());
        }
    });
    const int exitCode = app_.exec();
    if (!error_.empty())
        throw Exception(error_);
    // The journal ends the loop with 128 + the signal's number.
    return exitCode > 128 ? exitCode - 128 : 0;
}

void DesktopSession::Quit() {
    app_.quit();
}

bool DesktopSession::DisplayLostWhileRecording() const {
    return journal_->DisplayLostWhileRecording();
}

void DesktopSession::Fail(const std::string& message) {
    if (error_.empty())
        error_ = message;
    app_.quit();
}
