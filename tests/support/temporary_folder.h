// A folder of the test's own in the system's temporary folder, removed with everything in it
// afterwards, and what tests read and write in it. Names are strings as storage takes them:
// bytes on Linux, UTF-8 on Windows.
#pragma once

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <system_error>

#ifdef _WIN32
#include <random>
#endif

// A test's name as a path, and back.
inline std::filesystem::path TestPath(const std::string& name) {
#ifdef _WIN32
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
#else
    return name;
#endif
}

inline std::string TestName(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
#else
    return path.string();
#endif
}

class TemporaryFolder {
public:
    TemporaryFolder() {
#ifdef _WIN32
        std::random_device random;
        do
            path_ =
                std::filesystem::temp_directory_path() / ("belvo-test-" + std::to_string(random()));
        while (!std::filesystem::create_directory(path_));
#else
        std::string pattern =
            (std::filesystem::temp_directory_path() / "belvo-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "cannot make " + pattern);
        path_ = pattern;
#endif
    }
    ~TemporaryFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    std::string operator/(const std::string& name) const {
        return TestName(path_ / TestPath(name));
    }
    const std::filesystem::path& Path() const {
        return path_;
    }
    std::string Name() const {
        return TestName(path_);
    }

private:
    std::filesystem::path path_;
};

inline std::string FileText(const std::string& path) {
    std::ifstream file(TestPath(path), std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The permission bits of a file or folder.
inline mode_t FileMode(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream(TestPath(path), std::ios::binary) << text;
}
