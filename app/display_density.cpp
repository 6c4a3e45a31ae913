#include "app/display_density.h"

#include <QGuiApplication>

void StretchToDisplayDensity() {
    // Unrounded, so that 144 dpi stretches by 1.5 and not by 2. The user's
    // QT_SCALE_FACTOR_ROUNDING_POLICY still takes precedence.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}
