// The main of every GoogleTest program that needs a Qt application object. Each test program
// links the variant that builds the object it needs (see CMakeLists.txt):
//   BELVO_TEST_ON_WIDGETS  a QApplication, for tests of real widgets;
//   BELVO_TEST_ON_PROGRAM  the program's own BelvoApplication, so that a failed command is
//                          shown (to the test, through the replaceable error box) exactly as
//                          the program shows it;
//   BELVO_TEST_ON_BACKEND  a QCoreApplication for the X11 backend's event loop, with the
//                          display kept open.
#include <gtest/gtest.h>

#if defined(BELVO_TEST_ON_PROGRAM)
#include "app/belvo_application.h"
#include "app/display_density.h"
#elif defined(BELVO_TEST_ON_BACKEND)
#include <QCoreApplication>

#include <X11/Xlib.h>
#else
#include <QApplication>
#endif

int main(int argc, char** argv) {
#if defined(BELVO_TEST_ON_PROGRAM)
    StretchToDisplayDensity();
    BelvoApplication application(argc, argv);
    // Tests close windows without ending the run.
    BelvoApplication::setQuitOnLastWindowClosed(false);
#elif defined(BELVO_TEST_ON_BACKEND)
    QCoreApplication application(argc, argv);
#else
    QApplication application(argc, argv);
#endif
    testing::InitGoogleTest(&argc, argv);
#if defined(BELVO_TEST_ON_BACKEND)
    // An X server resets when its last client leaves and refuses connections meanwhile;
    // between two tests every connection closes.
    Display* const keepAlive = XOpenDisplay(nullptr);
    const int result = RUN_ALL_TESTS();
    if (keepAlive)
        XCloseDisplay(keepAlive);
    return result;
#else
    return RUN_ALL_TESTS();
#endif
}
