#include "app/interrupted_recording.h"

#include "app/belvo_application.h"
#include "engine/recorder.h"
#include "window_logic/kept_recording.h"

#include <cstdlib>

namespace {

InterruptedRecording* atExit = nullptr;

void KeepAtExit() {
    if (atExit)
        atExit->Keep();
}

} // namespace

InterruptedRecording::InterruptedRecording(std::function<bool()> takeLastInput)
    : takeLastInput_(std::move(takeLastInput)) {
    static const bool registered = std::atexit(KeepAtExit) == 0;
    if (registered)
        atExit = this;
}

InterruptedRecording::~InterruptedRecording() {
    atExit = nullptr;
}

void InterruptedRecording::Keep() {
    if (kept_ || !TheRecorder)
        return;
    kept_ = true;
    // The window will not be shown again: it hears no more from the recorder.
    TheRecorder->OnChange = nullptr;
    KeepRecordingUnderWay(takeLastInput_());
    DetachAndStopRecorder();
}
