// The window's font and colour. The font's first choices are the classic Windows ones;
// a narrowed look-alike stands in where those are not installed.
#pragma once

#include <QColor>
#include <QFont>

// Light green, C0DCC0 in blue-green-red order.
inline QColor WindowColour() {
    return QColor(0xC0, 0xDC, 0xC0);
}

// The window's font, 11 pixels high.
QFont SansFont();
