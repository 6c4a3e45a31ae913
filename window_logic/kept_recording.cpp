#include "window_logic/kept_recording.h"

#include "engine/recorder.h"
#include "storage/recovery_file.h"

#include <cstdio>
#include <exception>

void KeepRecordingUnderWay(bool cutShort) {
    const bool interrupted = TheRecorder->State == rsRecording || cutShort;
    if (!interrupted || TheRecorder->Stream.Size() == 0)
        return;
    try {
        const std::string kept = KeepInRecoveryFile(TheRecorder->Stream, InterruptedRecordingKind);
        std::fprintf(stderr, "Belvo: the recording under way is kept in %s\n", kept.c_str());
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "Belvo: the recording under way could not be kept: %s\n",
                     failure.what());
    }
}

std::optional<std::string> LoadKeptRecording(const std::function<void(const std::string&)>& load) {
    const std::optional<std::string> kept = OldestRecoveryFile(InterruptedRecordingKind);
    if (!kept)
        return std::nullopt;
    load(*kept);
    return ChangeRecoveryFileKind(*kept, InterruptedRecordingKind, RecoveredRecordingKind);
}
