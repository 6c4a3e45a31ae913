#include "ini/replace_file.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        content.remove_prefix(std::size_t(written));
    }
    return true;
}

bool Close(int fd) {
    return ::close(fd) == 0 || errno == EINTR;
}

bool WriteInPlace(const std::string& path, std::string_view content) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool ok = WriteAll(fd, content);
    int cause = errno;
    if (!Close(fd) && ok) {
        ok = false;
        cause = errno;
    }
    errno = cause;
    return ok;
}

mode_t NewFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The path a write must replace: a link's final target, so the link stays a link.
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

} // namespace

bool ReplaceFileContent(const std::string& path, std::string_view content) {
    const std::string target = FinalTarget(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode)) {
        errno = EISDIR;
        return false;
    }
    if (exists && !S_ISREG(existing.st_mode))
        return WriteInPlace(target, content);

    const std::filesystem::path folder = std::filesystem::path(target).parent_path();
    std::error_code error;
    if (!folder.empty() && !std::filesystem::exists(folder, error)) {
        std::filesystem::create_directories(folder, error);
        if (!error)
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, error);
    }

    std::string temporary = target + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        const int cause = errno;
        // A file that can be written in a folder that cannot: write the file itself.
        if (exists && (cause == EACCES || cause == EPERM || cause == EROFS) &&
            ::access(target.c_str(), W_OK) == 0)
            return WriteInPlace(target, content);
        errno = cause;
        return false;
    }
    const mode_t mode = exists ? existing.st_mode & 07777 : NewFileMode();
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0 && ::fchmod(fd, mode) == 0;
    int cause = errno;
    // Only a privileged user can give a file back to its owner; others own it already.
    if (ok && exists && (existing.st_uid != ::geteuid() || existing.st_gid != ::getegid()))
        (void)!::fchown(fd, existing.st_uid, existing.st_gid);
    if (!Close(fd) && ok) {
        ok = false;
        cause = errno;
    }
    if (ok && ::rename(temporary.c_str(), target.c_str()) == 0)
        return true;
    if (ok)
        cause = errno;
    ::unlink(temporary.c_str());
    errno = cause;
    return false;
}
