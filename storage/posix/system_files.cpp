/*
 * POSIX versions of the storage layer's system helpers: error texts, conversion between names and
 * paths with the bytes unchanged, classifying and probing paths, making folders, and the process
 * id and local time. Each works directly on the system through standard calls.
 */
#include "storage/system_files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

std::string SystemErrorText(int error) {
    return std::strerror(error);
}

// Linux file names are bytes, and so are paths.
std::filesystem::path PathOfName(const std::string& name) {
    return name;
}

std::string NameOfPath(const std::filesystem::path& path) {
    return path.string();
}

PathKind KindOfPath(const std::string& name, int& error) {
    std::error_code failure;
    const std::filesystem::file_status status = std::filesystem::status(name, failure);
    // Missing is tested before the error code, because status sets an error for a missing path as
    // well.
    if (status.type() == std::filesystem::file_type::not_found)
        return PathKind::Missing;
    if (failure) {
        error = failure.value();
        return PathKind::Unknown;
    }
    if (std::filesystem::is_regular_file(status))
        return PathKind::File;
    return std::filesystem::is_directory(status) ? PathKind::Folder : PathKind::Other;
}

bool CanWriteInFolder(const std::string& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK) == 0;
}

int RenameFile(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

MadeFolder MakeOwnerOnlyFolders(const std::string& folder) {
    std::filesystem::path made;
    for (const std::filesystem::path& part : std::filesystem::path(folder)) {
        made /= part;
        // Each prefix of the path is made in turn. One that exists already is passed over and
        // keeps its mode, and the umask may narrow 0700 on new ones.
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            return {errno, made.string()};
    }
    return {};
}

MadeFolder MakePrivateFolder(const std::string& folder) {
    if (MadeFolder made = MakeOwnerOnlyFolders(folder); made.error)
        return made;
    // The last folder alone is forced to 0700, even when it existed before or the umask narrowed
    // it.
    if (::chmod(folder.c_str(), 0700) != 0)
        return {errno, folder};
    return {};
}

unsigned long ThisProcessId() {
    return static_cast<unsigned long>(::getpid());
}

std::tm LocalTime(std::time_t moment) {
    std::tm local{};
    localtime_r(&moment, &local);
    return local;
}
