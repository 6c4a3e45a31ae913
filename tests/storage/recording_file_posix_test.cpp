// Recording files on Linux: byte names, permissions, links, devices and real faults.
#include "recording_file_fixture.h"

#include "raised_text_as_nobody.h"
#include "small_file_system.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

namespace {

TEST_F(RecordingFileTest, FileNamesAreBytesUsedAsGiven) {
    // Latin-1, not UTF-8: a name an older system made.
    const std::string latin1 = folder / "caf\xe9.rec";
    // The byte 0xE9 alone is not valid UTF-8. The listing must show exactly that byte, so the name
    // was neither converted nor refused.
    Fill(stream, 3);
    const std::string saved = Bytes(stream);
    Save(latin1);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"caf\xe9.rec"});
    // One record before the load makes sure the loaded bytes replace what the stream held.
    Fill(stream, 1);
    Load(latin1);
    EXPECT_EQ(Bytes(stream), saved);
}

TEST_F(RecordingFileTest, NewFilesAreTheOwnersAloneExistingOnesKeepTheirPermissions) {
    Fill(stream, 2);
    // With the mask at 0 the file gets the mode the save asks for, not one cut down by the test's
    // own mask.
    const mode_t oldMask = ::umask(0);
    Save(path);
    ::umask(oldMask);
    EXPECT_EQ(FileMode(path), 0600u);

    ::chmod(path.c_str(), 0644);
    // The second save finds the file at 0644 and must leave that mode as it is.
    Save(path);
    EXPECT_EQ(FileMode(path), 0644u);
}

TEST_F(RecordingFileTest, SavingThroughALinkReplacesItsTarget) {
    WriteText(path, "old");
    std::filesystem::create_symlink(path, folder / "link.rec");
    Fill(stream, 2);
    Save(folder / "link.rec");
    // The link is still a link and its target holds the new bytes: the save went through the link
    // instead of replacing it.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.rec"));
    EXPECT_EQ(FileText(path), Bytes(stream));
}

TEST_F(RecordingFileTest, FailedSaveKeepsTheOldFile) {
    WriteText(path, "the previous recording");
    Fill(stream, 5000); // 100,000 bytes, more than the file size limit below
    // Ignored, so a write past the limit fails with an error instead of ending the test process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    ::getrlimit(RLIMIT_FSIZE, &old);
    rlimit small = old;
    // Only the soft limit is lowered, and the old limits are put back straight after the save.
    small.rlim_cur = 50000;
    ::setrlimit(RLIMIT_FSIZE, &small);
    const std::string error = RaisedText([this] { Save(path); });
    ::setrlimit(RLIMIT_FSIZE, &old);
    EXPECT_TRUE(error.starts_with("Cannot write file " + path + ": ")) << error;
    EXPECT_EQ(FileText(path), "the previous recording");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()),
                            std::filesystem::directory_iterator()),
              1); // no temporary file left behind
}

TEST_F(RecordingFileTest, SaveOnAFullDiskFailsAndKeepsTheOldFile) {
    const SmallFileSystem disk;
    // Skipped, with the reason as message, when the small file system cannot be set up.
    if (!disk.Unavailable().empty())
        GTEST_SKIP() << disk.Unavailable();
    const std::string old = disk / "macro.rec";
    WriteText(old, "the previous recording");
    disk.Fill();
    Fill(stream, 3);
    EXPECT_EQ(RaisedText([&] { Save(old); }),
              "Cannot write file " + old + ": No space left on device");
    EXPECT_EQ(FileText(old), "the previous recording");
    // Only the filler and the untouched file remain: the failed save left no temporary file.
    EXPECT_EQ(FolderEntries(disk.Path()), (std::vector<std::string>{".filler", "macro.rec"}));
}

// A user's file in a folder only root may write, as in an installed program's folder: the
// save writes the file itself, and only once the disk has room for the whole recording.
TEST_F(RecordingFileTest, InPlaceSaveIntoAFolderThatCannotBeWritten) {
    const SmallFileSystem disk;
    if (!disk.Unavailable().empty())
        GTEST_SKIP() << disk.Unavailable();
    const std::string file = disk / "macro.rec";
    // 3000 bytes. At 20 bytes a record, 100 records (2000 bytes) fit in its room, and 500 (10000
    // bytes) do not.
    const std::string old(3000, 'o');
    struct Case {
        const char* name;
        UINT records;
        bool fits;
    };
    const Case cases[] = {
        {"within the old file's room, shorter", 100, true},
        {"more than the old file's room", 500, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case frees the disk, rewrites the file, then fills the disk again.
        std::filesystem::remove(disk / ".filler");
        WriteText(file, old);
        // Owned by nobody with mode 0640: the saving user may write the file but not its folder,
        // so nothing can be written beside it.
        ASSERT_EQ(::chown(file.c_str(), Nobody, Nobody), 0);
        ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
        disk.Fill();
        Fill(stream, c.records);
        const std::string error = RaisedTextAsNobody([&] { Save(file); });
        EXPECT_EQ(error,
                  c.fits ? "no error" : "Cannot write file " + file + ": No space left on device");
        EXPECT_EQ(FileText(file), c.fits ? Bytes(stream) : old);
        // Written or not, the file keeps its mode and no other entry appears.
        EXPECT_EQ(FileMode(file), 0640u);
        EXPECT_EQ(FolderEntries(disk.Path()), (std::vector<std::string>{".filler", "macro.rec"}));
    }
}

TEST_F(RecordingFileTest, AReadErrorRaisesAndKeepsTheRecording) {
    Fill(stream, 4);
    // A mid-stream position, so a failed load that moved it would show.
    stream.SetPosition(20);
    const std::string before = Bytes(stream);
    // Reading a process's memory at address 0 fails with an I/O error.
    EXPECT_EQ(RaisedText([this] { Load("/proc/self/mem"); }),
              "Cannot read file /proc/self/mem: Input/output error");
    EXPECT_EQ(Bytes(stream), before);
    EXPECT_EQ(stream.Position(), 20u);
}

TEST_F(RecordingFileTest, LoadsFromAPipe) {
    const std::string fifo = folder / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a FIFO for writing blocks until the load opens it for reading, hence a thread,
    // joined after the load. A pipe has no size to know in advance, so the 60 bytes come only by
    // reading to its end.
    std::thread writer([&fifo] { WriteText(fifo, std::string(60, 'r')); });
    Load(fifo);
    writer.join();
    EXPECT_EQ(Bytes(stream), std::string(60, 'r'));
}

TEST_F(RecordingFileTest, SaveToAFullDeviceFails) {
    Fill(stream, 3);
    const std::string full = RaisedText([&] { Save("/dev/full"); });
    EXPECT_TRUE(full.starts_with("Cannot write file /dev/full: ")) << full;
    // /dev/full opens but fails every write. It must still be the device afterwards, not a regular
    // file put in its place.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

} // namespace
