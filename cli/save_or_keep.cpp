/*
 * Saves a recording and, if that fails, tries to keep it in a recovery file, then rethrows with
 * both outcomes in one message.
 */
#include "cli/save_or_keep.h"

#include "base/exception.h"
#include "storage/recording_file.h"
#include "storage/recovery_file.h"

void SaveRecordingOrKeepIt(const std::string& path, RecordingStream& stream) {
    try {
        SaveRecordingFile(path, stream);
    } catch (const Exception& failure) {
        std::string kept;
        try {
            kept = "the recording is kept in " + KeepInRecoveryFile(stream, UnwrittenRecordingKind);
        } catch (const Exception& alsoFailed) {
            kept = "the recording could not be kept either: " + std::string(alsoFailed.what());
        }
        // The error is thrown even after a successful keep, so the caller still learns the save
        // failed.
        throw Exception(std::string(failure.what()) + "; " + kept);
    }
}
