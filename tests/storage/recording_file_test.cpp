// Recording files on every system: the bytes survive a save and a load, whatever the name, and
// a failure says what failed and keeps the recording.
#include "recording_file_fixture.h"

#include "raised_text.h"
#include "storage/file_save.h"

namespace {

TEST_F(RecordingFileTest, SaveAndLoadGiveIdenticalBytes) {
    for (UINT records : {0u, 1u, 3277u, 70000u}) {
        Fill(stream, records);
        const std::string saved = Bytes(stream);
        Save(path);
        EXPECT_EQ(stream.Position(), stream.Size());
        EXPECT_EQ(FileText(path), saved);
        Fill(stream, 5);
        Load(path);
        EXPECT_EQ(Bytes(stream), saved);
        EXPECT_EQ(stream.Position(), stream.Size());
    }
    // The loader takes any length, a partial last record included.
    WriteText(path, std::string(47, 'x'));
    Load(path);
    EXPECT_EQ(Bytes(stream), std::string(47, 'x'));
    // Each save replaced the file, and left nothing else behind.
    EXPECT_EQ(FolderEntries(folder.Name()), std::vector<std::string>{"kayıt.rec"});
}

TEST_F(RecordingFileTest, LoadFailuresKeepTheRecording) {
    Fill(stream, 4);
    const std::string before = Bytes(stream);

    const std::string missing = folder / "yok.rec";
    EXPECT_EQ(RaisedText([&] { Load(missing); }), "Cannot open file " + missing);
    EXPECT_EQ(RaisedText([&] { Load(folder.Name()); }), "Cannot open file " + folder.Name());

    // Sparse, so it costs no disk.
    const std::string huge = folder / "huge.rec";
    WriteText(huge, "");
    std::filesystem::resize_file(TestPath(huge), MaxRecordingFileSize + 1);
    EXPECT_EQ(RaisedText([&] { Load(huge); }),
              "Cannot load file " + huge + ": it is larger than 1 GiB");

    EXPECT_EQ(Bytes(stream), before);
}

TEST_F(RecordingFileTest, SaveFailures) {
    Fill(stream, 3);
    WriteText(folder / "plain", "a file, not a folder");
    const std::string underFile = folder / "plain/kayıt.rec";
    EXPECT_EQ(RaisedText([&] { Save(underFile); }), "Cannot create file " + underFile);
    EXPECT_EQ(FileText(folder / "plain"), "a file, not a folder");

    std::filesystem::create_directory(TestPath(path));
    EXPECT_EQ(RaisedText([&] { Save(path); }), "Cannot create file " + path);
    EXPECT_TRUE(std::filesystem::is_empty(TestPath(path)));
}

// Content made as it is written can fail part way (its own input fails): what was written of
// it goes, and the file is as it was.
TEST_F(RecordingFileTest, ContentThatFailsPartWayLeavesNoTrace) {
    Fill(stream, 3);
    Save(path);
    const std::string before = Bytes(stream);
    const std::string piece(100, 'x');
    int calls = 0;
    const SaveContent failing{1000, [&] {
                                  if (++calls > 2)
                                      throw Exception("the input went away");
                                  return std::span<const char>(piece);
                              }};
    EXPECT_EQ(RaisedText([&] { SaveRecordingContent(path, failing); }), "the input went away");
    EXPECT_EQ(FileText(path), before);
    EXPECT_EQ(FolderEntries(TestName(folder.Path())), std::vector<std::string>{"kayıt.rec"});
}

} // namespace

// What lets a tool know that its output would overwrite an input: one file by any spelling of
// its name, a UTF-8 one included, and never a missing file.
TEST(SameFile, KnowsAFileByAnyOfItsNames) {
    TemporaryFolder folder;
    const std::string file = folder / "kayıt.rec";
    const std::string other = folder / "öteki.rec";
    WriteText(file, "a");
    WriteText(other, "a");
    EXPECT_TRUE(SameFile(file, file));
    EXPECT_TRUE(SameFile(file, folder / "./kayıt.rec"));
    EXPECT_FALSE(SameFile(file, other));
    EXPECT_FALSE(SameFile(file, folder / "yok.rec"));
    EXPECT_FALSE(SameFile(folder / "yok.rec", folder / "yok.rec"));
}
