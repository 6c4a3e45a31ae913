// The toolkit's output where a user may write a file but not its folder: the file is then
// written in place, which must never happen to a file the tool is still to read.
#include "cli/recording_tools/tool_commands.h"
#include "raised_text_as_nobody.h"
#include "recording_text.h"
#include "small_file_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

const std::string First = "0 WM_KEYDOWN 0x41 0x1E 0\n10 WM_KEYUP 0x41 0x1E 0\n";
const std::string Second = "0 WM_KEYDOWN 0x42 0x30 0\n20 WM_KEYUP 0x42 0x30 0\n";

class RecordingToolsInPlace : public testing::Test {
protected:
    void SetUp() override {
        if (!disk.Unavailable().empty())
            GTEST_SKIP() << disk.Unavailable();
    }

    // A recording of the user's own in the folder only root may write.
    std::string UsersFile(const std::string& name, const std::string& text) {
        const std::string path = disk / name;
        WriteText(path, Compiled(text));
        EXPECT_EQ(::chown(path.c_str(), Nobody, Nobody), 0);
        EXPECT_EQ(::chmod(path.c_str(), 0600), 0);
        return path;
    }

    SmallFileSystem disk;
};

TEST_F(RecordingToolsInPlace, OutOverAnInputIsRefusedAndEveryInputKept) {
    const std::string a = UsersFile("a.rec", First);
    const std::string b = UsersFile("b.rec", Second);
    const std::string link = disk / "link.rec";
    ASSERT_EQ(::symlink("b.rec", link.c_str()), 0);
    struct Case {
        const char* name;
        std::string out;
        std::function<void()> tool;
    };
    const Case cases[] = {
        {"concat over its later input", b,
         [&] {
             ConcatCommand({a, b}, b);
         }},
        {"concat over a link to its later input", link,
         [&] {
             ConcatCommand({a, b}, link);
         }},
        {"concat over its first input", a,
         [&] {
             ConcatCommand({a, b}, a);
         }},
        {"cut", b, [&] { CutCommand(b, 0, 5, b); }},
        {"cap-idle", b, [&] { CapIdleCommand(b, 5, b); }},
        {"thin-moves", b, [&] { ThinMovesCommand(b, 10, 10, b); }},
        {"repair", b, [&] { RepairCommand(b, b); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RaisedTextAsNobody(c.tool), "Cannot create file " + c.out);
        EXPECT_EQ(Dumped(FileText(a)), Dumped(Compiled(First)));
        EXPECT_EQ(Dumped(FileText(b)), Dumped(Compiled(Second)));
    }
}

TEST_F(RecordingToolsInPlace, AnotherFileOfTheUsersIsWrittenInPlace) {
    const std::string a = UsersFile("a.rec", First);
    const std::string b = UsersFile("b.rec", Second);
    const std::string out = UsersFile("out.rec", "");
    EXPECT_EQ(RaisedTextAsNobody([&] { ConcatCommand({a, b}, out); }), "no error");
    EXPECT_EQ(Dumped(FileText(out)),
              Dumped(Compiled(First + "10 WM_KEYDOWN 0x42 0x30 0\n30 WM_KEYUP 0x42 0x30 0\n")));
}

} // namespace
