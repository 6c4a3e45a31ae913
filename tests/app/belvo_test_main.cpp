// GoogleTest on the program's own application object, so that a failed command is shown
// (to the test, through the replaceable error box) exactly as the program shows it.
#include "app/belvo_application.h"
#include "app/display_density.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    StretchToDisplayDensity();
    BelvoApplication app(argc, argv);
    // Tests close windows without ending the run.
    BelvoApplication::setQuitOnLastWindowClosed(false);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
