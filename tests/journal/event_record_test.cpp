// Records as the files hold them: bytes read through the recording stream become the hook's
// event, and the event written back gives the same bytes.
#include "engine/recording_stream.h"
#include "journal/event_record.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using RecordBytes = std::array<std::uint8_t, 20>;

// One record three ways: a label for the trace, its 20 bytes as a file holds them, and the
// EVENTMSG the hook should see.
struct FileRecord {
    std::string what;
    RecordBytes bytes;
    EVENTMSG event;
};

// Bytes 12 to 15 are the time, little-endian: 0xA4 0x01 gives 420 and 0x10 0x27 gives 10000.
// Negative positions are stored in two's complement.
const std::vector<FileRecord> FileRecords = {
    {"key A down",
     {0x00, 0x01, 0, 0, 0x41, 0x1E, 0, 0, 0x1E, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
     {WM_KEYDOWN, 0x1E41, 0x1E, 0, 0}},
    {"key Right up, extended, at 95 ms",
     {0x01, 0x01, 0, 0, 0x27, 0x4D, 0, 0, 0x4D, 0x80, 0, 0, 95, 0, 0, 0, 0, 0, 0, 0},
     {WM_KEYUP, 0x4D27, 0x804D, 95, 0}},
    {"wheel up at 100,200 at 420 ms",
     {0x0A, 0x02, 0, 0, 100, 0, 0, 0, 200, 0, 0, 0, 0xA4, 0x01, 0, 0, 0x01, 0, 0x1F, 0xBE},
     {WM_MOUSEWHEEL, 100, 200, 420, 0xBE1F0001}},
    {"left button down at -5,-7, with a Windows window handle",
     {0x01, 0x02, 0,    0,    0xFB, 0xFF, 0xFF, 0xFF, 0xF9, 0xFF,
      0xFF, 0xFF, 0x10, 0x27, 0,    0,    0x34, 0x12, 0x0A, 0x00},
     {WM_LBUTTONDOWN, 0xFFFFFFFB, 0xFFFFFFF9, 10000, 0x000A1234}},
};

// Each record goes forward through ReadRecord and EventOf, with every field compared. It then goes
// back through RecordOf and AppendRecord into a second stream, whose first 20 raw bytes must equal
// the originals.
TEST(EventRecord, FileBytesBecomeTheHookEventAndComeBackUnchanged) {
    for (const FileRecord& example : FileRecords) {
        SCOPED_TRACE(example.what);
        RecordingStream loaded;
        loaded.Write(example.bytes.data(), example.bytes.size());
        // Rewind is needed because Write leaves the position after the bytes it wrote.
        loaded.Rewind();
        EventRecord record{};
        ASSERT_EQ(loaded.ReadRecord(record), 20u);

        const EVENTMSG event = EventOf(record);
        EXPECT_EQ(event.message, example.event.message);
        EXPECT_EQ(event.paramL, example.event.paramL);
        EXPECT_EQ(event.paramH, example.event.paramH);
        EXPECT_EQ(event.time, example.event.time);
        EXPECT_EQ(event.hwnd, example.event.hwnd);

        RecordingStream saved;
        saved.AppendRecord(RecordOf(event));
        RecordBytes bytes{};
        saved.Rewind();
        ASSERT_EQ(saved.Read(bytes.data(), bytes.size()), 20u);
        EXPECT_EQ(bytes, example.bytes);
    }
}

} // namespace
