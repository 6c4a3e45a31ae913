// How a failure is worded for the user.
#pragma once

#include <QString>

// The application title: the executable's file name up to its first dot, the letters after
// the first one in lower case.
QString ApplicationTitle(const QString& executablePath);

// The message as shown: a period is appended when its last character's code is above the
// period's.
QString ErrorMessageText(const QString& message);
