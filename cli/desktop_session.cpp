#include "cli/desktop_session.h"

#include "base/exception.h"
#include "engine/recorder.h"

#include <cerrno>
#include <cstring>
#include <exception>
#include <iostream>

namespace {

// Says which display is missing rather than that a hook cannot be created.
void ThrowIfUnreachable(const DesktopProblem& problem) {
    switch (problem.kind) {
    case DesktopProblem::Kind::None:
        return;
    case DesktopProblem::Kind::DisplayNotSet:
        throw Exception("no X display (DISPLAY is not set)");
    case DesktopProblem::Kind::DisplayNotOpened:
        throw Exception("cannot open display \"" + problem.display + "\"");
    }
}

} // namespace

DesktopSession::DesktopSession(const std::string& backend, std::function<void()> onStopRequest)
    : desktop_(Desktop::Connect(backend)) {
    ThrowIfUnreachable(desktop_->Problem());
    if (const std::string note = desktop_->Note(); !note.empty())
        std::cerr << "belvo-rec: " << note << '\n' << std::flush;
    journal_ = std::make_unique<JournalEmulation>(loop_, desktop_->MakeInputDevice(loop_));
    previousBackend_ = SetJournalBackend(journal_.get());
    signals_ = std::make_unique<TerminationSignals>(loop_, [this] { journal_->ReleaseHeld(); });
    SetAppMessageSink([this, onStopRequest](UINT message) {
        if (message == WM_CANCELJOURNAL) {
            // A playback the desktop refused may come with the reason it cannot give itself.
            TellDeviceNotice();
            loop_.Post(onStopRequest);
        }
    });
    SetRecorderErrorReport([this](const std::string& message) { Fail(message); });
}

DesktopSession::~DesktopSession() {
    TheRecorder->OnChange = nullptr;
    TheRecorder->Stop();
    SetRecorderErrorReport(nullptr);
    SetAppMessageSink(nullptr);
    signals_.reset();
    SetJournalBackend(previousBackend_);
    journal_.reset();
    desktop_.reset();
}

int DesktopSession::Run(DWORD waitMs, std::function<void()> start) {
    const std::unique_ptr<EventLoop::Timer> wait = loop_.MakeTimer([this, start] {
        try {
            start();
            TellDeviceNotice();
        } catch (const std::exception& e) {
            Fail(e.what());
        }
    });
    if (!wait->Start(static_cast<long>(waitMs)))
        throw Exception(std::string("cannot wait: ") + std::strerror(errno));
    const int exitCode = loop_.Run();
    // A later repeat may have found what the first did not.
    TellDeviceNotice();
    if (!error_.empty())
        throw Exception(error_);
    // A signal ends the loop with 128 + its number.
    return exitCode > 128 ? exitCode - 128 : 0;
}

void DesktopSession::Quit() {
    loop_.Quit(0);
}

void DesktopSession::TellDeviceNotice() {
    if (const std::string notice = journal_->TakeDeviceNotice(); !notice.empty())
        std::cerr << "belvo-rec: " << notice << '\n' << std::flush;
}

void DesktopSession::Fail(const std::string& message) {
    // What the desktop said is what the user can act on.
    const std::string problem = journal_->TakeHookRefusal();
    if (error_.empty())
        error_ = problem.empty() ? message : message + ": " + problem;
    loop_.Quit(0);
}
