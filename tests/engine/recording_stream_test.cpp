/*
 * Checks the byte stream that holds recorded events. Each EventRecord goes in as 20 bytes: its
 * five fields in declaration order, each four bytes little-endian. The tests move the position
 * with Write, AppendRecord, ReadRecord, Rewind, StepBack and SetPosition.
 */
#include "engine/recording_stream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {
// Sizes the buffer from Size and rewinds first, since appending leaves the position at the end,
// and a read from there copies nothing.
std::vector<unsigned char> Bytes(RecordingStream& s) {
    std::vector<unsigned char> out(s.Size());
    s.Rewind();
    s.Read(out.data(), out.size());
    return out;
}
} // namespace

TEST(RecordingStream, FieldsAreStoredInFileOrderLittleEndian) {
    RecordingStream s;
    // Example: time 0x01020304 becomes the bytes 04 03 02 01 at offsets 12 to 15.
    s.AppendRecord(EventRecord{0x0100, 0x1E41, 0x1E, 0x01020304, 0xA0B0C0D0});
    const std::vector<unsigned char> expected = {0x00, 0x01, 0,    0,    0x41, 0x1E, 0,
                                                 0,    0x1E, 0,    0,    0,    0x04, 0x03,
                                                 0x02, 0x01, 0xD0, 0xC0, 0xB0, 0xA0};
    EXPECT_EQ(Bytes(s), expected);
}

TEST(RecordingStream, PositionRules) {
    RecordingStream s;
    for (UINT i = 0; i < 3; ++i)
        s.AppendRecord(EventRecord{i, 0, 0, i * 10, 0});
    EXPECT_EQ(s.Size(), 60u);
    EXPECT_EQ(s.Position(), 60u);

    EventRecord e{};
    EXPECT_EQ(s.ReadRecord(e), 0u); // at the end nothing is copied

    // StepBack moves back one record, from 60 to 40, so the third record (time 2 * 10) is read.
    s.StepBack();
    EXPECT_EQ(s.ReadRecord(e), 20u);
    EXPECT_EQ(e.time, 20u);

    // Appending from the middle overwrites and extends only past the end.
    s.SetPosition(20);
    s.AppendRecord(EventRecord{9, 0, 0, 99, 0});
    EXPECT_EQ(s.Size(), 60u);
    s.SetPosition(20);
    s.ReadRecord(e);
    EXPECT_EQ(e.message, 9u);

    s.Clear();
    EXPECT_EQ(s.Size(), 0u);
    EXPECT_EQ(s.Position(), 0u);
}

TEST(RecordingStream, PartialReadKeepsTheRestOfTheRecord) {
    RecordingStream s;
    const unsigned char tail[6] = {0x11, 0, 0, 0, 0x22, 0};
    s.Write(tail, sizeof tail);
    s.Rewind();
    // Every field starts at 7 so untouched ones show: the six bytes fill message and the low half
    // of paramL, and paramH keeps 7.
    EventRecord e{7, 7, 7, 7, 7};
    EXPECT_EQ(s.ReadRecord(e), 6u);
    EXPECT_EQ(e.message, 0x11u);
    EXPECT_EQ(e.paramL, 0x22u);
    EXPECT_EQ(e.paramH, 7u);
    EXPECT_EQ(s.Position(), 6u);
}

TEST(RecordingStream, RecordsAcrossManyBlocksReadBackInOrder) {
    RecordingStream s;
    constexpr UINT count = 250000; // several growth blocks
    s.Write("xyz", 3);             // unaligned records straddle block ends
    for (UINT i = 0; i < count; ++i)
        s.AppendRecord(EventRecord{WM_MOUSEMOVE, i, ~i, i, 0});
    // Expected size: 3 + 20 * 250000 = 5000003 bytes.
    EXPECT_EQ(s.Size(), 3u + 20u * count);
    s.SetPosition(3);
    EventRecord e{};
    for (UINT i = 0; i < count; ++i) {
        ASSERT_EQ(s.ReadRecord(e), 20u);
        ASSERT_EQ(e.paramL, i);
        ASSERT_EQ(e.paramH, ~i);
    }
}
