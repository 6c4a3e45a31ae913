// dump and compile give the same text and the same bytes on every system: the sample is a
// recording of keys, buttons, wheels, moves left of the screen, unknown messages and a
// partial tail, and its text is what belvo-rec dump gives for it on Linux.
#include "cli/file_commands.h"

#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Copied beside the test program by the build.
const std::string SampleRecording = "data/sample.rec";
const std::string SampleText = "data/sample.txt";

TEST(FileCommands, DumpGivesTheSameTextOnEverySystem) {
    TemporaryFolder folder;
    const std::string recording = folder / "kayıt çıktısı.rec";
    WriteText(recording, FileText(SampleRecording));
    std::ostringstream out;
    DumpCommand(recording, out);
    EXPECT_EQ(out.str(), FileText(SampleText));
}

TEST(FileCommands, CompileGivesBackTheSameBytesOnEverySystem) {
    TemporaryFolder folder;
    const std::string text = folder / "düzenlenmiş.txt";
    const std::string recording = folder / "geri dönüş.rec";
    WriteText(text, FileText(SampleText));
    CompileCommand(text, recording);
    EXPECT_EQ(FileText(recording), FileText(SampleRecording));
}

} // namespace
