#include "storage/ini_file_name.h"

#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Sets an environment variable for the length of a test.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnvironment() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(IniFileName, BesideTheExecutable) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder / "bin.d");
    const struct {
        std::string executable, ini;
    } cases[] = {
        {folder / "Belvo", folder / "Belvo.ini"},
        {folder / "belvo.bin", folder / "belvo.ini"},
        {folder / "belvo.1.1", folder / "belvo.1.ini"},
        {folder / "bin.d/Belvo", folder / "bin.d/Belvo.ini"}, // a dot in the folder is no extension
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniFileNameFor(c.executable), c.ini);
}

TEST(IniFileName, UnwritableFolderUsesTheConfigurationFolder) {
    TemporaryFolder folder;
    WriteText(folder / "file", "");
    const std::string unwritable = folder / "file/Belvo"; // its "folder" is a file
    {
        ScopedEnvironment xdg("XDG_CONFIG_HOME", (folder / "config").c_str());
        EXPECT_EQ(IniFileNameFor(unwritable), folder / "config/belvo/Belvo.ini");
        EXPECT_EQ(IniFileNameFor(folder / "missing/Belvo.exe"), folder / "config/belvo/Belvo.ini");
    }
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/config"}) {
        ScopedEnvironment unset("XDG_CONFIG_HOME", xdg);
        ScopedEnvironment home("HOME", (folder / "home").c_str());
        EXPECT_EQ(IniFileNameFor(unwritable), folder / "home/.config/belvo/Belvo.ini")
            << (xdg ? xdg : "unset");
    }
}

// An installed program keeps its settings in the user's folder even where it could write
// beside itself (root can write /usr/bin): a file there would outlive the package.
TEST(IniFileName, InstalledProgramUsesTheConfigurationFolder) {
    TemporaryFolder folder;
    ScopedEnvironment xdg("XDG_CONFIG_HOME", (folder / "config").c_str());
    for (const std::string bin :
         {"/usr/bin", "/bin", "/usr/local/bin", "/usr/games", BELVO_INSTALL_BINDIR})
        EXPECT_EQ(IniFileNameFor(bin + "/Belvo"), folder / "config/belvo/Belvo.ini") << bin;
}

TEST(IniFileName, ForThisProgram) {
    // The test program's folder is the build folder, which can be written.
    EXPECT_EQ(
        ProgramIniFileName(),
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "ini_tests.ini").string());
}

} // namespace
