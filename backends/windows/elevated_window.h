// Windows drops input into a window of a process running as administrator (elevated) when it
// comes from a process that is not, and says nothing: SendInput still reports it taken. What
// Belvo can do is notice such a window in front before it plays, and tell the user. The
// facts come through ElevationProbe so that the decision is tested where no elevated window
// can be shown. Plain types only, as in low_level_input.h.
#pragma once

#include <optional>
#include <string>

// The window in front, as far as the system lets a program see it.
struct ForegroundWindow {
    // UTF-8.
    std::string title;
    // Whether its process runs elevated; nothing when the system would not say.
    std::optional<bool> elevated;
};

class ElevationProbe {
public:
    virtual ~ElevationProbe() = default;
    // Whether this program runs elevated.
    virtual bool SelfElevated() const = 0;
    // Nothing when no window is in front.
    virtual std::optional<ForegroundWindow> Foreground() const = 0;
};

// The system's own answers.
class SystemElevationProbe final : public ElevationProbe {
public:
    bool SelfElevated() const override;
    std::optional<ForegroundWindow> Foreground() const override;
};

// What to tell the user when input played now would be dropped by Windows: the window in
// front is elevated and this program is not. Empty otherwise, and where it cannot be known.
std::string ElevatedWindowWarning(const ElevationProbe& probe);
