// The window program runs on X11 only, through Qt's X11 platform, also on a Wayland session.
#pragma once

#include <string>

struct _XDisplay;

// Checks that the X display can be opened. The connection stays open as long as the check
// lives: kept until Qt has connected too, it spares a server that has no other client the
// reset that would follow the check's hanging up, just as Qt connects.
class X11DisplayCheck {
public:
    X11DisplayCheck();
    ~X11DisplayCheck();
    X11DisplayCheck(const X11DisplayCheck&) = delete;
    X11DisplayCheck& operator=(const X11DisplayCheck&) = delete;

    // Empty when the display is open; otherwise the one line that says why not.
    const std::string& Problem() const { return problem_; }

private:
    _XDisplay* display_ = nullptr;
    std::string problem_;
};

// Makes Qt use its X11 platform. On a Wayland session it returns the one line of warning
// that only X11 programs are recorded there; otherwise an empty string.
std::string UseX11Platform();
