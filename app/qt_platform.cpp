#include "app/qt_platform.h"

#include <cstdlib>

void UseX11Platform() {
    setenv("QT_QPA_PLATFORM", "xcb", 1);
}
