// Belvo, the window program: the recorder exists before the window and outlives it; the
// window is detached from it, and it is stopped, while Qt still exists.
#include "app/belvo_application.h"
#include "app/belvo_version.h"
#include "app/display_density.h"
#include "app/interrupted_recording.h"
#include "app/recovered_recording.h"
#include "app/x11_session.h"
#include "backends/x11/x11_journal.h"
#include "main_window/bv_main.h"
#include "main_window/command.h"

#include <QIcon>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>

// The version resource, kept in the executable itself, where `strings Belvo` finds it.
[[gnu::used]] static const char VersionResource[] =
    "Belvo product version " BELVO_PRODUCT_VERSION ", file version " BELVO_FILE_VERSION;

int main(int argc, char** argv) {
    auto displayCheck = std::make_unique<X11DisplayCheck>();
    if (!displayCheck->Problem().empty()) {
        std::fprintf(stderr, "%s\n", displayCheck->Problem().c_str());
        return EXIT_FAILURE;
    }
    if (const std::string warning = UseX11Platform(); !warning.empty())
        std::fprintf(stderr, "%s\n", warning.c_str());
    StretchToDisplayDensity();

    BelvoApplication app(argc, argv);
    BelvoApplication::setApplicationName(QStringLiteral("Belvo"));
    BelvoApplication::setApplicationVersion(QStringLiteral(BELVO_FILE_VERSION));
    BelvoApplication::setWindowIcon(QIcon(QStringLiteral(":/belvo.png")));
    displayCheck.reset();
    // The journal hooks on this display; the system's cancel reaches the window through the
    // application's message sink.
    X11Journal journal;
    SetJournalBackend(&journal);
    // SIGINT, SIGTERM, SIGHUP and SIGQUIT end the loop, so the shutdown below runs and nothing
    // stays held.
    journal.QuitOnTerminationSignals();

    TbvMainForm bvMainForm;
    bvMainForm.show();
    QTimer::singleShot(0, &bvMainForm, [&bvMainForm] {
        RunCommand([&bvMainForm] { LoadInterruptedRecording(bvMainForm); });
    });
    // A recording that a signal or the display's loss interrupts is kept for the next start.
    // Made last, so that at exit() it comes before what was made so far is torn down.
    InterruptedRecording interrupted([&journal] {
        journal.TakeArrivedInput();
        return journal.DisplayLostWhileRecording();
    });
    const int result = app.exec();
    // A termination signal ended the loop (with 128 + its number).
    if (result > 128)
        interrupted.Keep();
    DetachAndStopRecorder();
    return result;
}
