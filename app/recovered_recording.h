// At start, the recording that the last run could not finish (see interrupted_recording.h)
// is loaded as Yükle loads a file, and the window says once, in a notice that does not wait
// for an answer, where it came from: the recovery file is renamed as recovered, so the next
// start leaves it alone, and stays where the notice says until the user removes it.
#pragma once

class TbvMainForm;

// Throws, leaving the recovery file for the next start, when it cannot be loaded.
void LoadInterruptedRecording(TbvMainForm& form);
