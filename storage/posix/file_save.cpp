#include "storage/file_save.h"

#include "storage/system_files.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Failure = SaveResult::Failure;

// 0 when every byte of the piece was written, else the error number.
int WriteAll(int fd, std::span<const char> piece) {
    while (!piece.empty()) {
        const ssize_t written = ::write(fd, piece.data(), piece.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        if (written == 0)
            return EIO;
        piece = piece.subspan(std::size_t(written));
    }
    return 0;
}

// An exception from the content closes the file and passes on.
int WriteContent(int fd, const SaveContent& content) {
    try {
        for (std::span<const char> piece = content.next(); !piece.empty(); piece = content.next())
            if (const int error = WriteAll(fd, piece))
                return error;
    } catch (...) {
        ::close(fd);
        throw;
    }
    return 0;
}

// A close that fails reports a write the system could not finish (on a network file system
// for one); an interrupted close has closed the file all the same.
int Close(int fd) {
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

SaveResult WrittenOrNot(int error) {
    return error ? SaveResult{Failure::Write, error} : SaveResult{};
}

SaveResult WriteDeviceInPlace(const std::string& path, const SaveContent& content) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return {Failure::Create, errno};
    const int error = WriteContent(fd, content);
    const int closeError = Close(fd);
    return WrittenOrNot(error ? error : closeError);
}

// The old content is overwritten as the new one goes in, so the disk space for all of it is
// reserved first: a full disk then refuses the save before a byte of the file has changed.
SaveResult WriteFileInPlace(const std::string& path, const SaveContent& content) {
    // Reading too lets the C library reserve the space by hand where the file system cannot.
    int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd < 0 && errno == EACCES)
        fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return {Failure::Create, errno};
    int error = content.size > 0 ? ::posix_fallocate(fd, 0, off_t(content.size)) : 0;
    if (!error)
        error = WriteContent(fd, content);
    if (!error && (::ftruncate(fd, off_t(content.size)) != 0 || ::fsync(fd) != 0))
        error = errno;
    const int closeError = Close(fd);
    return WrittenOrNot(error ? error : closeError);
}

// Writes the content into the new file `fd` at `temporary`, closes it and puts it in the
// target's place once all of it is on the disk.
SaveResult ReplaceWith(int fd, const std::string& temporary, const std::string& target,
                       const SaveContent& content) {
    int error = WriteContent(fd, content);
    if (!error && ::fsync(fd) != 0)
        error = errno;
    const int closeError = Close(fd);
    if (!error)
        error = closeError;
    if (!error && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = errno;
    return WrittenOrNot(error);
}

mode_t NewFileMode(const SaveOptions& options) {
    if (options.ownerOnly)
        return 0600;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The path a save must replace: a link's final target, so that the link stays a link.
std::string FinalTarget(const std::string& path) {
    std::error_code error;
    std::filesystem::path target = path;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(target, error); ++hops) {
        const std::filesystem::path link = std::filesystem::read_symlink(target, error);
        if (error)
            break;
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    return target.string();
}

std::string FolderOf(const std::string& target) {
    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    return folder.empty() ? "." : folder.string();
}

} // namespace

SaveResult SaveFile(const std::string& path, const SaveContent& content,
                    const SaveOptions& options) {
    const std::string target = FinalTarget(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        return {Failure::Create, EISDIR};
    if (exists && !S_ISREG(existing.st_mode))
        return WriteDeviceInPlace(target, content);
    if (options.makeMissingFolder) {
        if (const MadeFolder made = MakeOwnerOnlyFolders(FolderOf(target)); made.error)
            return {Failure::Create, made.error};
    }

    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        const int error = errno;
        // A file that can be written in a folder that cannot.
        if (exists && options.mayWriteInPlace &&
            (error == EACCES || error == EPERM || error == EROFS) &&
            ::access(target.c_str(), W_OK) == 0)
            return WriteFileInPlace(target, content);
        return {Failure::Create, error};
    }
    if (::fchmod(fd, exists ? existing.st_mode & 07777 : NewFileMode(options)) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        return {Failure::Create, error};
    }
    // Only a privileged user can give a file back to its owner; others own it already.
    if (exists && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()))
        (void)!::fchown(fd, existing.st_uid, existing.st_gid);
    SaveResult result;
    try {
        result = ReplaceWith(fd, temporary, target, content);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (result.failure != Failure::None)
        ::unlink(temporary.c_str());
    return result;
}

bool SaveCanBegin(const std::string& path) {
    const std::string target = FinalTarget(path);
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            return false;
        if (::access(target.c_str(), W_OK) == 0)
            return true;
        if (!S_ISREG(existing.st_mode))
            return false;
    }
    const std::string folder = FolderOf(target);
    struct stat folderInfo {};
    return ::stat(folder.c_str(), &folderInfo) == 0 && S_ISDIR(folderInfo.st_mode) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}
