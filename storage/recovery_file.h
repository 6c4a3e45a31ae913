// Recordings that cannot go where they belong (the display went away in the middle of a
// recording, the folder of the target file vanished) are kept rather than lost, in the user's
// state folder: $XDG_STATE_HOME/belvo, by default ~/.local/state/belvo, which only its owner
// may enter (a recording holds whatever was typed). Each is a file of its own, named after
// the kind of recording it is and the moment it was kept: "<kind>-YYYYMMDD-HHMMSS-<pid>.rec".
#pragma once

#include <optional>
#include <string>

class RecordingStream;

// The kinds of recovery file: a recording under way when the window program ended by a
// fault, which its next start loads and then turns into a recovered one; and one that
// belvo-rec record could not write where it was told to.
constexpr const char* InterruptedRecordingKind = "interrupted";
constexpr const char* RecoveredRecordingKind = "recovered";
constexpr const char* UnwrittenRecordingKind = "belvo-rec";

// $XDG_STATE_HOME/belvo when that variable holds an absolute path (the XDG rules ignore any
// other), otherwise $HOME/.local/state/belvo.
std::string RecoveryFolder();

// Writes all of the stream to a new recovery file of this kind, through the recording file
// save, and returns its path. The folder is made when missing and is left to its owner
// alone. Throws an error naming the folder or the file, with the system's reason.
std::string KeepInRecoveryFile(RecordingStream& stream, const std::string& kind);

// The oldest recovery file of this kind, if there is one.
std::optional<std::string> OldestRecoveryFile(const std::string& kind);

// Gives a recovery file of `kind` another kind (a rename in the same folder) and returns its
// new path; it is then no longer found as one of its old kind. Throws with the system's
// reason.
std::string ChangeRecoveryFileKind(const std::string& path, const std::string& kind,
                                   const std::string& newKind);
