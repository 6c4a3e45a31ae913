// Belvo, the window program: the recorder exists before the window and outlives it; the
// window is detached from it, and it is stopped, while Qt still exists.
#include "belvo_application.h"
#include "belvo_version.h"
#include "bv_main.h"
#include "x11_session.h"

#include <QIcon>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (const std::string problem = X11DisplayProblem(); !problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        return EXIT_FAILURE;
    }
    if (const std::string warning = UseX11Platform(); !warning.empty())
        std::fprintf(stderr, "%s\n", warning.c_str());
    // The window is laid out in pixels and is not scaled to the screen's pixel density.
    setenv("QT_ENABLE_HIGHDPI_SCALING", "0", 1);

    BelvoApplication app(argc, argv);
    BelvoApplication::setApplicationName(QStringLiteral("Belvo"));
    BelvoApplication::setApplicationVersion(QStringLiteral(BELVO_FILE_VERSION));
    BelvoApplication::setWindowIcon(QIcon(QStringLiteral(":/belvo.png")));

    TbvMainForm bvMainForm;
    bvMainForm.show();
    const int result = app.exec();
    DetachAndStopRecorder();
    return result;
}
