#include "storage/ini_file.h"

#include "base/exception.h"
#include "small_file_system.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class IniFileTest : public testing::Test {
protected:
    std::string Error(const std::string& fileName, std::string_view value = "/x.rec") {
        try {
            IniFile(fileName).WriteString("LastFile", "1", value);
        } catch (const Exception& e) {
            return e.what();
        }
        return "no error";
    }

    TemporaryFolder folder;
    const std::string path = folder / "Belvo.ini";
};

TEST_F(IniFileTest, FirstWriteMakesTheFile) {
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("LastFile", "1", ""), "");
    ini.WriteString("LastFile", "1", "/home/ayşe/kayıt 1.rec");
    EXPECT_EQ(FileText(path), "[LastFile]\n1=/home/ayşe/kayıt 1.rec\n");
    EXPECT_EQ(IniFile(path).ReadString("LastFile", "1", ""), "/home/ayşe/kayıt 1.rec");
}

TEST_F(IniFileTest, Reading) {
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        {"[LastFile]\n1=/a.rec\n", "/a.rec"},
        {"[lastfile]\r\n1=/a.rec\r\n", "/a.rec"},               // names ignore case; CRLF
        {"  [ LASTFILE ]  \n  1  =  /a b.rec  \n", "/a b.rec"}, // blanks around
        {"[LastFile]\n1=\"/a.rec\"\n", "\"/a.rec\""},           // no quoting
        {"[LastFile]\n1=a=b\n", "a=b"},
        {"[LastFile]\n1=\n", ""},
        {"[LastFile]\n10=/no.rec\n", "(default)"},
        {"[Other]\n1=/no.rec\n[LastFile]\nx=y\n", "(default)"},
        {"1=/no.rec\n[LastFile]\n", "(default)"},
        {"[LastFile]\n1=/first.rec\n1=/second.rec\n", "/first.rec"},
        {"[LastFile]\n1=/first.rec\n[LastFile]\n1=/second.rec\n", "/first.rec"},
        {"\xEF\xBB\xBF[LastFile]\n1=/bom.rec", "/bom.rec"},
        {"", "(default)"},
    };
    for (const auto& c : cases) {
        WriteText(path, c.text);
        EXPECT_EQ(IniFile(path).ReadString("LastFile", "1", "(default)"), c.value) << c.text;
    }
    EXPECT_EQ(IniFile(folder / "missing.ini").ReadString("LastFile", "1", "(default)"),
              "(default)");
}

TEST_F(IniFileTest, WritingKeepsEverythingElse) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"; ayarlar\n[Other]\na=1\n\n[LastFile]\n1=/old.rec\n2=x\n\n[Last]\nb=2\n",
         "; ayarlar\n[Other]\na=1\n\n[LastFile]\n1=/new.rec\n2=x\n\n[Last]\nb=2\n"},
        {"[lastfile]\r\nOne=1\r\n\r\n[Other]\r\na=1\r\n",
         "[lastfile]\r\nOne=1\r\n1=/new.rec\r\n\r\n[Other]\r\na=1\r\n"},
        {"[Other]\na=1", "[Other]\na=1\n[LastFile]\n1=/new.rec\n"},
        {"[Other]\r\na=1\r\n", "[Other]\r\na=1\r\n[LastFile]\r\n1=/new.rec\r\n"},
        {"[LastFile]", "[LastFile]\n1=/new.rec\n"},
        {"[LastFile]\n  1 = /old.rec  \nz=9", "[LastFile]\n1=/new.rec\nz=9"},
        {"\xEF\xBB\xBF[LastFile]\n1=/old.rec\n", "\xEF\xBB\xBF[LastFile]\n1=/new.rec\n"},
        // A bare CR at the end is the start of a line end, not part of the value before it.
        {"[LastFile]\r\n2=x\r", "[LastFile]\r\n2=x\r\n1=/new.rec\r\n"},
    };
    for (const auto& c : cases) {
        WriteText(path, c.before);
        IniFile(path).WriteString("LastFile", "1", "/new.rec");
        EXPECT_EQ(FileText(path), c.after) << c.before;
    }
}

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

TEST_F(IniFileTest, ValuesTheFileCannotHoldAreRefused) {
    WriteText(path, "[LastFile]\n1=/old.rec\n");
    const std::string refused = "Unable to write to " + path + ": a line break cannot be stored";
    EXPECT_EQ(Error(path, "/a\nb.rec"), refused);
    EXPECT_EQ(Error(path, "/a\rb.rec"), refused);
    EXPECT_EQ(FileText(path), "[LastFile]\n1=/old.rec\n");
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
