#include "storage/recovery_file.h"

#include "base/exception.h"
#include "storage/recording_file.h"
#include "storage/xdg_folder.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr const char* Extension = ".rec";

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw Exception(what + " " + path + ": " + std::strerror(error));
}

// Belvo's own folder is kept for its owner alone even when it already existed.
void MakeOwnerOnlyFolder(const fs::path& folder) {
    if (const MadeFolder made = MakeOwnerOnlyFolders(folder); made.error)
        Fail("Cannot create folder", made.failed.string(), made.error);
    if (::chmod(folder.c_str(), 0700) != 0)
        Fail("Cannot create folder", folder.string(), errno);
}

std::string Moment() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

bool IsOfKind(const fs::path& file, const std::string& kind) {
    const std::string name = file.filename().string();
    return name.size() > kind.size() + 1 + std::strlen(Extension) &&
           name.compare(0, kind.size() + 1, kind + "-") == 0 && file.extension() == Extension;
}

} // namespace

std::string RecoveryFolder() {
    return (XdgFolder("XDG_STATE_HOME", ".local/state") / "belvo").string();
}

std::string KeepInRecoveryFile(RecordingStream& stream, const std::string& kind) {
    const fs::path folder = RecoveryFolder();
    MakeOwnerOnlyFolder(folder);
    const std::string stem = kind + "-" + Moment() + "-" + std::to_string(::getpid());
    fs::path file = folder / (stem + Extension);
    for (int again = 2; ::access(file.c_str(), F_OK) == 0; ++again)
        file = folder / (stem + "-" + std::to_string(again) + Extension);
    SaveRecordingFile(file.string(), stream);
    return file.string();
}

std::optional<std::string> OldestRecoveryFile(const std::string& kind) {
    std::error_code error;
    std::optional<std::pair<fs::file_time_type, std::string>> oldest;
    for (const fs::directory_entry& entry : fs::directory_iterator(RecoveryFolder(), error)) {
        if (!IsOfKind(entry.path(), kind) || !entry.is_regular_file(error))
            continue;
        const std::pair<fs::file_time_type, std::string> kept{entry.last_write_time(error),
                                                              entry.path().string()};
        if (!error && (!oldest || kept < *oldest))
            oldest = kept;
    }
    if (!oldest)
        return std::nullopt;
    return oldest->second;
}

std::string ChangeRecoveryFileKind(const std::string& path, const std::string& kind,
                                   const std::string& newKind) {
    const fs::path file = path;
    const fs::path renamed =
        file.parent_path() / (newKind + file.filename().string().substr(kind.size()));
    if (::rename(file.c_str(), renamed.c_str()) != 0)
        Fail("Cannot rename file", path, errno);
    return renamed.string();
}
