// The commands that work on the X display: play and record, through TheRecorder.
#pragma once

#include "cli/command_line.h"

#include <iosfwd>

// Plays invocation.files[0], writing the timing receipt and what verify found to `out`.
// Throws UsageError when the desktop cannot do what the options ask, StatusError when the
// user cancelled or took over or verify found differences, Exception when it cannot start,
// a repeat fails or a signal or the desktop stopped it.
void PlayCommand(const Invocation& invocation, std::ostream& out);
// Records into invocation.files[0] until Ctrl+Break, the system's cancel or a signal, then
// saves the recording and tells `out` how many events it holds. Throws, after the save, when
// the display went away; throws, writing nothing, when nothing was recorded; and throws
// with the recovery file that holds the recording when the file cannot be written.
void RecordCommand(const Invocation& invocation, std::ostream& out);
