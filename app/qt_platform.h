// The window program runs through Qt's X11 platform, also on a Wayland session (XWayland):
// it needs to stay on top of other windows, which Wayland leaves to the compositor.
#pragma once

void UseX11Platform();
