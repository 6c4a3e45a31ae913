#include "cli/check.h"
#include "cli/record_reader.h"

#include <gtest/gtest.h>

namespace {

using Findings = std::vector<std::string>;

constexpr UINT KeyA = 0x1E41;
constexpr UINT Ctrl = 0x1D11;
constexpr UINT Shift = 0x2A10;
constexpr UINT CtrlBreak = 0x4603;

struct Case {
    const char* name;
    std::vector<EventRecord> records;
    std::size_t tail;
    Findings findings;
};

} // namespace

TEST(Check, ReportsWhatWouldSurpriseAUser) {
    const Case cases[] = {
        {"empty", {}, 0, {"the recording is empty"}},
        {"nothing but a partial record",
         {},
         7,
         {"its length, 7 bytes, is not a multiple of 20: the last 7 bytes are an incomplete "
          "record, never played"}},
        {"clean",
         {{WM_KEYDOWN, KeyA, 0x1E, 0, 0},
          {WM_KEYDOWN, KeyA, 0x1E, 500, 0}, // auto-repeat
          {WM_KEYUP, KeyA, 0x1E, 510, 0},
          {WM_SYSKEYDOWN, 0x3812, 0x38, 600, 0},
          {WM_KEYUP, 0x3812, 0x38, 600, 0}, // Alt went down with the SYS form, up without
          {WM_MOUSEMOVE, 5, 5, 700, 0},
          {WM_LBUTTONDOWN, 5, 5, 800, 0},
          {WM_LBUTTONUP, 5, 5, 900, 0},
          {WM_XBUTTONDOWN, 5, 5, 950, 0},
          {WM_XBUTTONUP, 5, 5, 960, 0},
          {WM_MOUSEWHEEL, 5, 5, 1000, 0}},
         0,
         {}},
        {"partial record after whole ones",
         {{WM_MOUSEMOVE, 1, 1, 0, 0}},
         19,
         {"its length, 39 bytes, is not a multiple of 20: the last 19 bytes are an incomplete "
          "record, never played"}},
        {"unknown messages",
         {{WM_MOUSEMOVE, 1, 1, 0, 0}, {0x0999, 0, 0, 10, 0}, {WM_CHAR, 'a', 0, 20, 0}},
         0,
         {"record 2 (10 ms): unknown message 0x0999, skipped on playback",
          "record 3 (20 ms): unknown message 0x0102, skipped on playback"}},
        {"times going back",
         {{WM_MOUSEMOVE, 1, 1, 100, 0},
          {WM_MOUSEMOVE, 1, 1, 50, 0},
          {WM_MOUSEMOVE, 1, 1, 50, 0},
          {WM_MOUSEMOVE, 1, 1, 49, 0}},
         0,
         {"record 2 (50 ms): the time goes back from 100 ms of record 1",
          "record 4 (49 ms): the time goes back from 50 ms of record 3"}},
        {"a time stamped before the start",
         {{WM_MOUSEMOVE, 1, 1, 100, 0},
          {WM_MOUSEMOVE, 1, 1, 0xFFFFFFF0, 0},
          {WM_MOUSEMOVE, 1, 1, 150, 0}},
         0,
         {"record 2 (4294967280 ms): the time lies before the start of the recording; played "
          "at once"}},
        {"held keys and buttons, in the order they were pressed",
         {{WM_RBUTTONDOWN, 1, 1, 0, 0},
          {WM_KEYDOWN, Shift, 0x2A, 10, 0},
          {WM_KEYDOWN, KeyA, 0x1E, 20, 0},
          {WM_KEYUP, Shift, 0x2A, 30, 0},
          {WM_MBUTTONDOWN, 1, 1, 40, 0},
          {WM_MBUTTONUP, 1, 1, 50, 0},
          {WM_LBUTTONDOWN, 1, 1, 60, 0},
          {WM_XBUTTONDOWN, 1, 1, 70, 0xBE1F0002},
          {WM_XBUTTONUP, 1, 1, 80, 0}, // the first side button, not the second
          {WM_KEYDOWN, 0x00E5, 0, 90, 0}},
         0,
         {"record 1 (0 ms): right button is pressed and never released",
          "record 3 (20 ms): key A is pressed and never released",
          "record 7 (60 ms): left button is pressed and never released",
          "record 8 (70 ms): side button 2 is pressed and never released",
          "record 10 (90 ms): key VK 0xE5 is pressed and never released"}},
        {"the Ctrl+Break that ended a recording is expected, other held keys are not",
         {{WM_KEYDOWN, Shift, 0x2A, 0, 0},
          {WM_KEYDOWN, Ctrl, 0x1D, 10, 0},
          {WM_KEYDOWN, CtrlBreak, 0x8046, 20, 0}},
         0,
         {"record 1 (0 ms): key Shift is pressed and never released"}},
        {"keys and buttons held for days, as a time that jumped would hold them",
         {{WM_KEYDOWN, KeyA, 0x1E, 0, 0},
          {WM_LBUTTONDOWN, 1, 1, 10, 0},
          {WM_LBUTTONUP, 1, 1, 86400010, 0},
          {WM_KEYUP, KeyA, 0x1E, 0x7FFFFFFF, 0}},
         0,
         {"record 3 (86400010 ms): left button is released 1 day after its press at record 2",
          "record 4 (2147483647 ms): key A is released 24 days after its press at record 1"}},
        {"Ctrl held without the Break that ends a recording",
         {{WM_KEYDOWN, Ctrl, 0x1D, 10, 0}, {WM_MOUSEMOVE, 1, 1, 20, 0}},
         0,
         {"record 1 (10 ms): key Control is pressed and never released"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> bytes;
        for (const EventRecord& e : c.records)
            AppendRecordBytes(bytes, e);
        bytes.resize(bytes.size() + c.tail, 0x55);
        EXPECT_EQ(CheckRecording(bytes), c.findings);
    }
}
