// The title the program's message boxes carry (the wording of a failure is the window
// logic's: window_logic/error_text.h).
#pragma once

#include <QString>

// The application title: the executable's file name up to its first dot, the letters after
// the first one in lower case.
QString ApplicationTitle(const QString& executablePath);
