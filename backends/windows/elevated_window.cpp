#include "backends/windows/elevated_window.h"

std::string ElevatedWindowWarning(const ElevationProbe& probe) {
    const std::optional<ForegroundWindow> foreground = probe.Foreground();
    if (!foreground || !foreground->elevated.value_or(false) || probe.SelfElevated())
        return {};
    const std::string window =
        foreground->title.empty() ? "the window in front" : "\"" + foreground->title + "\"";
    return "input played into " + window +
           " will be dropped by Windows: that window runs as administrator and belvo-rec does "
           "not. Running belvo-rec as administrator lets it through.";
}
