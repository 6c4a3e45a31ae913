// The INI file on Linux: the system's reasons, a full disk, permissions and links.
#include "ini_file_fixture.h"

#include "small_file_system.h"

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST_F(IniFileTest, UnwritableFileRaisesWithTheReasonAndLeavesThingsAsTheyWere) {
    WriteText(folder / "plain", "not a folder");
    EXPECT_EQ(Error(folder / "plain/Belvo.ini"),
              "Unable to write to " + folder / "plain/Belvo.ini" + ": Not a directory");
    EXPECT_EQ(FileText(folder / "plain"), "not a folder");

    std::filesystem::create_directory(path);
    EXPECT_EQ(Error(path), "Unable to write to " + path + ": Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(path));
    EXPECT_TRUE(std::filesystem::is_empty(path));

    // Devices and pipes are no settings files: a pipe without a reader would never take it.
    EXPECT_EQ(Error("/dev/full"), "Unable to write to /dev/full: not a regular file");
    const std::string pipe = folder / "pipe.ini";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const pid_t writer = fork();
    if (writer == 0)
        _exit(Error(pipe) == "Unable to write to " + pipe + ": not a regular file" ? 0 : 1);
    int status = -1;
    for (int waited = 0; waited < 100 && waitpid(writer, &status, WNOHANG) == 0; ++waited)
        usleep(50000);
    if (waitpid(writer, &status, WNOHANG) == 0) {
        kill(writer, SIGKILL);
        waitpid(writer, &status, 0);
        ADD_FAILURE() << "writing to a pipe blocked";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(std::filesystem::status(pipe).type(), std::filesystem::file_type::fifo);
}

TEST_F(IniFileTest, AFullDiskKeepsTheOldFile) {
    const SmallFileSystem disk;
    if (!disk.Unavailable().empty())
        GTEST_SKIP() << disk.Unavailable();
    const std::string ini = disk / "Belvo.ini";
    WriteText(ini, "[LastFile]\n1=/old.rec\n");
    disk.Fill();
    EXPECT_EQ(Error(ini, "/a/much/longer/name/than/before.rec"),
              "Unable to write to " + ini + ": No space left on device");
    EXPECT_EQ(FileText(ini), "[LastFile]\n1=/old.rec\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(disk.Path()),
                            std::filesystem::directory_iterator()),
              2); // the file and the filler, no temporary file
}

TEST_F(IniFileTest, PermissionsLinksAndFolders) {
    WriteText(path, "[LastFile]\n1=/old.rec\n");
    ::chmod(path.c_str(), 0640);
    IniFile(path).WriteString("LastFile", "1", "/new.rec");
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    const mode_t oldMask = ::umask(022);
    IniFile(folder / "new.ini").WriteString("LastFile", "1", "/new.rec");
    ::umask(oldMask);
    ASSERT_EQ(::stat((folder / "new.ini").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);

    std::filesystem::create_symlink(path, folder / "link.ini");
    IniFile(folder / "link.ini").WriteString("LastFile", "1", "/linked.rec");
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.ini"));
    EXPECT_EQ(FileText(path), "[LastFile]\n1=/linked.rec\n");

    // A missing folder (the user's first run with an installed program) is made.
    IniFile(folder / "config/belvo/Belvo.ini").WriteString("LastFile", "1", "/x.rec");
    EXPECT_EQ(FileText(folder / "config/belvo/Belvo.ini"), "[LastFile]\n1=/x.rec\n");

    // No temporary file is left behind.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
        EXPECT_EQ(entry.path().string().find(".ini."), std::string::npos) << entry.path();
}

} // namespace
