// The desktop the programs run on, chosen here and nowhere else (by the build, and on Linux
// by the session): whether it can be reached, and the input device that the journal
// emulation runs on there. The window program and belvo-rec know no backend but this.
#pragma once

#include "base/event_loop.h"
#include "journal/input_device.h"

#include <functional>
#include <memory>
#include <string>

// Why the desktop cannot be reached; each program words it its own way.
struct DesktopProblem {
    enum class Kind { None, DisplayNotSet, DisplayNotOpened };
    Kind kind = Kind::None;
    // The display that would not open.
    std::string display;
};

class Desktop {
public:
    // Reaches the desktop named by `chosen` ("x11" or "wayland"), else by the BELVO_BACKEND
    // variable, else the session's own. What it opened to find out stays open while this
    // lives: a display server whose last client leaves resets itself.
    static std::unique_ptr<Desktop> Connect(const std::string& chosen = {});
    virtual ~Desktop() = default;

    virtual const DesktopProblem& Problem() const = 0;
    // What the user should know once about this desktop (what it can and cannot reach), or
    // nothing.
    virtual std::string Note() const = 0;
    // The window over which the desktop asks the user's consent, as the desktop portal names
    // windows ("x11:<hex id>"); empty: none.
    using ConsentParent = std::function<std::string()>;
    // The device that captures and injects this desktop's input; `loop` must outlive it.
    virtual std::unique_ptr<InputDevice> MakeInputDevice(EventLoop& loop,
                                                         ConsentParent parent = {}) = 0;
};

// Whether the session the program runs in is a Wayland one.
bool IsWaylandSession();
