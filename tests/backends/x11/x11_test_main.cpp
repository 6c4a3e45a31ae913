// The backend runs in a Qt event loop, so the tests have an application object.
#include <QCoreApplication>

#include <gtest/gtest.h>

#include <X11/Xlib.h>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // An X server resets when its last client leaves and refuses connections meanwhile;
    // between two tests every connection closes.
    Display* const keepAlive = XOpenDisplay(nullptr);
    const int result = RUN_ALL_TESTS();
    if (keepAlive)
        XCloseDisplay(keepAlive);
    return result;
}
