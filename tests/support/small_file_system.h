// A file system of the test's own, 64 KiB of tmpfs mounted on a temporary folder,
// that a test fills to the last byte to see what a save does on a full disk. Mounting needs
// root: Unavailable() then says why there is none, for GTEST_SKIP.
#pragma once

#include "temporary_folder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>

class SmallFileSystem {
public:
    SmallFileSystem() {
        if (::geteuid() != 0)
            unavailable_ = "mounting a small tmpfs needs root";
        // Not world-writable, so that a folder of it can be closed to other users.
        else if (::mount("belvo-test", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                         "size=64k,mode=0755") != 0)
            unavailable_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
    ~SmallFileSystem() {
        // The mount point itself goes with mountPoint_, after this.
        if (unavailable_.empty())
            ::umount2(path_.c_str(), MNT_DETACH);
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // Empty when the file system is there.
    const std::string& Unavailable() const { return unavailable_; }
    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // Takes every free byte, so that the next byte any file needs fails with ENOSPC.
    void Fill() const {
        const int fd = ::open((*this / ".filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        static const char zeros[4096] = {};
        if (fd >= 0) {
            while (::write(fd, zeros, sizeof zeros) > 0) {
            }
            ::close(fd);
        }
    }

private:
    TemporaryFolder mountPoint_;
    std::string path_ = mountPoint_.Path().string();
    std::string unavailable_;
};
