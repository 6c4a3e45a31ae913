// The window is laid out in pixels of a 96-dpi screen. On a denser one it is stretched whole,
// fonts, controls, scroll bars and Qt's own dialogs alike, as a program that knows nothing of
// densities is stretched by its system: by the density the desktop announces (Xft.dpi) times
// the user's own QT_SCALE_FACTOR, both left as the user set them.
#pragma once

// Call before the application object is made.
void StretchToDisplayDensity();
