/*
 * Keeps recordings that have no other home in files of a named kind inside the recovery folder,
 * finds the oldest file of a kind, and moves a file from one kind to another. KeepInRecoveryFile
 * makes the folder private, names the file "<kind>-<moment>-<pid>.rec", adds a number when that
 * name is taken, and saves through SaveRecordingFile. OldestRecoveryFile and
 * ChangeRecoveryFileKind both rely on that prefix: the first picks files by it, and the second
 * swaps it in place with a rename.
 */
#include "storage/recovery_file.h"

#include "base/exception.h"
#include "storage/recording_file.h"
#include "storage/system_files.h"

#include <cstring>
#include <ctime>
#include <filesystem>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr const char* Extension = ".rec";

// Messages read "<what> <path>: <reason>", with the path as given.
[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw Exception(what + " " + path + ": " + SystemErrorText(error));
}

// Belvo's own folder is kept for its owner alone even when it already existed.
void MakeOwnerOnlyFolder(const std::string& folder) {
    if (const MadeFolder made = MakePrivateFolder(folder); made.error)
        Fail("Cannot create folder", made.failed, made.error);
}

// The error number is dropped: a path the system cannot examine (Unknown) counts as taken, so the
// caller moves on to the next name.
bool Exists(const fs::path& file) {
    int error = 0;
    return KindOfPath(NameOfPath(file), error) != PathKind::Missing;
}

// Fifteen characters, fixed width with a zero before each small field, so names of one kind and
// process sort by the second they were kept.
std::string Moment() {
    const std::tm local = LocalTime(std::time(nullptr));
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// The name must be longer than "<kind>-" plus ".rec". For "recovered", 9 + 1 + 4 = 14, so
// "recovered-.rec" is refused and "recovered-x.rec" matches.
bool IsOfKind(const fs::path& file, const std::string& kind) {
    const std::string name = NameOfPath(file.filename());
    return name.size() > kind.size() + 1 + std::strlen(Extension) &&
           name.compare(0, kind.size() + 1, kind + "-") == 0 && file.extension() == Extension;
}

} // namespace

std::string KeepInRecoveryFile(RecordingStream& stream, const std::string& kind) {
    const std::string folderName = RecoveryFolder();
    MakeOwnerOnlyFolder(folderName);
    const fs::path folder = PathOfName(folderName);
    // The process id keeps apart files kept in the same second by different processes. The loop
    // below keeps apart files kept in the same second by this one.
    const std::string stem = kind + "-" + Moment() + "-" + std::to_string(ThisProcessId());
    fs::path file = folder / (stem + Extension);
    // Tries stem.rec, then stem-2.rec, stem-3.rec and so on, until a name is free.
    for (int again = 2; Exists(file); ++again)
        file = folder / (stem + "-" + std::to_string(again) + Extension);
    SaveRecordingFile(NameOfPath(file), stream);
    return NameOfPath(file);
}

std::optional<std::string> OldestRecoveryFile(const std::string& kind) {
    std::error_code error;
    std::optional<std::pair<fs::file_time_type, std::string>> oldest;
    // With an error code, a missing or unreadable folder gives an empty range, and the result is
    // then nullopt.
    for (const fs::directory_entry& entry :
         fs::directory_iterator(PathOfName(RecoveryFolder()), error)) {
        if (!IsOfKind(entry.path(), kind) || !entry.is_regular_file(error))
            continue;
        const std::pair<fs::file_time_type, std::string> kept{entry.last_write_time(error),
                                                              NameOfPath(entry.path())};
        // Pairs compare by write time first, so the earliest write wins. The name breaks ties. An
        // entry whose time could not be read is skipped.
        if (!error && (!oldest || kept < *oldest))
            oldest = kept;
    }
    if (!oldest)
        return std::nullopt;
    return oldest->second;
}

std::string ChangeRecoveryFileKind(const std::string& path, const std::string& kind,
                                   const std::string& newKind) {
    const fs::path file = PathOfName(path);
    const std::string renamed = NameOfPath(
        file.parent_path() / PathOfName(newKind + NameOfPath(file.filename()).substr(kind.size())));
    if (const int error = RenameFile(path, renamed))
        Fail("Cannot rename file", path, error);
    return renamed;
}
