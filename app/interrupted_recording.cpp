#include "app/interrupted_recording.h"

#include "app/belvo_application.h"
#include "engine/recorder.h"
#include "storage/recovery_file.h"

#include <cstdio>
#include <cstdlib>
#include <exception>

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
    const bool lostWithTheDisplay = takeLastInput_();
    const bool interrupted = TheRecorder->State == rsRecording || lostWithTheDisplay;
    if (interrupted && TheRecorder->Stream.Size() > 0) {
        try {
            const std::string kept =
                KeepInRecoveryFile(TheRecorder->Stream, InterruptedRecordingKind);
            std::fprintf(stderr, "Belvo: the recording under way is kept in %s\n", kept.c_str());
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "Belvo: the recording under way could not be kept: %s\n",
                         failure.what());
        }
    }
    DetachAndStopRecorder();
}
