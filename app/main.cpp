// Belvo, the window program: the recorder exists before the window and outlives it; the
// window is detached from it, and it is stopped, while Qt still exists.
#include "app/belvo_application.h"
#include "app/belvo_version.h"
#include "app/display_density.h"
#include "app/interrupted_recording.h"
#include "app/qt_platform.h"
#include "app/recovered_recording.h"
#include "app/window_cancel_keys.h"
#include "backends/desktop.h"
#include "journal/journal_emulation.h"
#include "main_window/bv_main.h"
#include "system/qt/qt_event_loop.h"
#include "system/termination_signals.h"
#include "window_logic/command.h"

#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// The version resource, kept in the executable itself, where `strings Belvo` finds it.
[[gnu::used]] static const char VersionResource[] =
    "Belvo product version " BELVO_PRODUCT_VERSION ", file version " BELVO_FILE_VERSION;

namespace {

std::string ProblemText(const DesktopProblem& problem) {
    switch (problem.kind) {
    case DesktopProblem::Kind::None:
        break;
    case DesktopProblem::Kind::DisplayNotSet:
        return "Belvo: no X display (DISPLAY is not set); Belvo needs an X11 desktop.";
    case DesktopProblem::Kind::DisplayNotOpened:
        return "Belvo: cannot open the X display \"" + problem.display + "\".";
    }
    return {};
}

} // namespace

int main(int argc, char** argv) {
    // Checked before Qt, which would end the program without saying why. The desktop stays
    // connected while Qt connects: a server with no other client would reset in between.
    const std::unique_ptr<Desktop> desktop = Desktop::Connect();
    if (const std::string problem = ProblemText(desktop->Problem()); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return EXIT_FAILURE;
    }
    if (const std::string note = desktop->Note(); !note.empty())
        std::fprintf(stderr, "Belvo: %s\n", note.c_str());
    UseX11Platform();
    StretchToDisplayDensity();

    BelvoApplication app(argc, argv);
    BelvoApplication::setApplicationName(QStringLiteral("Belvo"));
    BelvoApplication::setApplicationVersion(QStringLiteral(BELVO_FILE_VERSION));
    BelvoApplication::setWindowIcon(QIcon(QStringLiteral(":/belvo.png")));
    // The journal hooks on this desktop; the system's cancel reaches the window through the
    // application's message sink.
    QtEventLoop loop;
    // The desktop may ask the user's consent over the window, which exists by then.
    const TbvMainForm* consentParent = nullptr;
    JournalEmulation journal(loop, desktop->MakeInputDevice(loop, [&consentParent] {
        return consentParent ? "x11:" + QString::number(consentParent->winId(), 16).toStdString()
                             : std::string();
    }));
    SetJournalBackend(&journal);
    app.SetErrorDetail([&journal] { return journal.TakeHookRefusal(); });
    const WindowCancelKeys cancelKeys(journal);
    // SIGINT, SIGTERM, SIGHUP and SIGQUIT end the loop with 128 + the signal's number, so the
    // shutdown below runs and nothing stays held.
    TerminationSignals quitOnSignals(loop, [&journal] { journal.ReleaseHeld(); });

    TbvMainForm bvMainForm;
    consentParent = &bvMainForm;
    bvMainForm.show();
    QTimer::singleShot(0, &bvMainForm, [&bvMainForm] {
        RunCommand([&bvMainForm] { LoadInterruptedRecording(bvMainForm); });
    });
    // A recording that a signal or the display's loss interrupts is kept for the next start.
    // Made last, so that at exit() it comes before what was made so far is torn down.
    InterruptedRecording interrupted([&journal] {
        journal.TakeArrivedInput();
        return journal.DeviceLostWhileRecording();
    });
    const int result = app.exec();
    // A termination signal ended the loop (with 128 + its number).
    if (result > 128)
        interrupted.Keep();
    DetachAndStopRecorder();
    return result;
}
