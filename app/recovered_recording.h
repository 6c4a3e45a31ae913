// At start, the recording that the last run could not finish (window_logic/kept_recording.h)
// is loaded, and the window says where it came from in a notice that does not wait for an
// answer.
#pragma once

class TbvMainForm;

// Throws, leaving the recovery file for the next start, when it cannot be loaded.
void LoadInterruptedRecording(TbvMainForm& form);
