#include "cli/record_reader.h"
#include "cli/text_form.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes BytesOf(const std::vector<EventRecord>& records, const Bytes& tail = {}) {
    Bytes bytes;
    for (const EventRecord& e : records)
        AppendRecordBytes(bytes, e);
    bytes.insert(bytes.end(), tail.begin(), tail.end());
    return bytes;
}

std::string Dump(const Bytes& bytes) {
    std::ostringstream out;
    WriteTextForm(bytes, out);
    return out.str();
}

Bytes Compile(const std::string& text, std::uint64_t limit = 1 << 30) {
    std::istringstream in(text);
    return CompileTextForm(in, limit);
}

// Records of every kind the recorder makes, and ones it never makes but files may hold.
const std::vector<EventRecord> EveryKind = {
    {WM_KEYDOWN, 0x1E41, 0x1E, 0, 0},
    {WM_KEYUP, 0x1E41, 0x1E, 95, 0},
    {WM_SYSKEYDOWN, 0x3812, 0x38, 100, 0},
    {WM_SYSKEYUP, 0x3812, 0x38, 140, 0},
    {WM_KEYDOWN, 0x4D27, 0x804D, 150, 0},         // Right, extended
    {WM_KEYDOWN, 0x4603, 0x8046, 151, 0},         // Ctrl+Break
    {WM_KEYDOWN, 0xFFFFFFFF, 0xFFFFFFFF, 152, 0}, // bits a Windows recorder may set
    {WM_MOUSEMOVE, 1279, 1023, 200, 0},
    {WM_MOUSEMOVE, UINT(-10), UINT(-3), 201, 0}, // left of the primary screen
    {WM_LBUTTONDOWN, 5, 6, 210, 0},
    {WM_LBUTTONUP, 5, 6, 220, 0},
    {WM_RBUTTONDOWN, 5, 6, 230, 0},
    {WM_RBUTTONUP, 5, 6, 240, 0},
    {WM_MBUTTONDOWN, 5, 6, 250, 0},
    {WM_MBUTTONUP, 5, 6, 260, 0},
    {WM_XBUTTONDOWN, 5, 6, 270, 0},
    {WM_XBUTTONUP, 5, 6, 280, 0x12345678},
    {WM_MOUSEWHEEL, 5, 6, 290, 0},
    {WM_MOUSEWHEEL, 5, 6, 291, 0xBE1F0001},
    {WM_MOUSEHWHEEL, 5, 6, 300, 0xBE1F0003},
    {WM_CHAR, 'a', 0, 310, 0},
    {0x0999, 1, 2, 320, 3},
    {0, 0, 0, 0, 0},
    {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
    {WM_KEYUP, 0x1E41, 0x1E, 0xFFFFFFF0, 0}, // stamped before the start
};

} // namespace

TEST(TextForm, DumpThenCompileGivesBackEveryRecordAndAnyPartialTail) {
    for (std::size_t tail = 0; tail < 20; ++tail) {
        SCOPED_TRACE(testing::Message() << tail << " trailing bytes");
        Bytes partial;
        for (std::size_t i = 0; i < tail; ++i)
            partial.push_back(static_cast<std::uint8_t>(0xF0 + i * 7));
        const Bytes bytes = BytesOf(EveryKind, partial);
        const std::string text = Dump(bytes);
        EXPECT_EQ(Compile(text), bytes) << text;
    }
}

TEST(TextForm, DumpThenCompileGivesBackRandomBytes) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 300; ++round) {
        Bytes bytes(random() % 400);
        for (auto& b : bytes)
            b = static_cast<std::uint8_t>(random());
        const std::string text = Dump(bytes);
        ASSERT_EQ(Compile(text), bytes) << text;
    }
}

TEST(TextForm, DumpShowsOneRecordPerLineWithItsFieldsAndTheTailAsBytes) {
    const std::string text = Dump(BytesOf({{WM_KEYDOWN, 0x1E41, 0x1E, 0, 0},
                                           {WM_SYSKEYUP, 0x4D27, 0x804D, 95, 0},
                                           {WM_MOUSEMOVE, 100, 200, 1234, 0},
                                           {WM_RBUTTONDOWN, UINT(-5), 7, 1235, 0},
                                           {WM_XBUTTONUP, 1, 2, 1236, 0xBE1F0002},
                                           {WM_MOUSEWHEEL, 1, 2, 1237, 0xBE1F0001},
                                           {WM_MOUSEHWHEEL, 1, 2, 1238, 0},
                                           {0x0999, 1, 2, 1240, 3}},
                                          {0xAB, 0x01}));
    EXPECT_EQ(
        text,
        "#     time message        paramL     paramH     hwnd\n"
        "         0 WM_KEYDOWN     0x00001E41 0x0000001E 0x00000000  # key A down\n"
        "        95 WM_SYSKEYUP    0x00004D27 0x0000804D 0x00000000  # key Right up, extended\n"
        "      1234 WM_MOUSEMOVE   0x00000064 0x000000C8 0x00000000  # move to 100,200\n"
        "      1235 WM_RBUTTONDOWN 0xFFFFFFFB 0x00000007 0x00000000  # right button down at -5,7\n"
        "      1236 WM_XBUTTONUP   0x00000001 0x00000002 0xBE1F0002  # side button 2 up at 1,2\n"
        "      1237 WM_MOUSEWHEEL  0x00000001 0x00000002 0xBE1F0001  # wheel up at 1,2\n"
        "      1238 WM_MOUSEHWHEEL 0x00000001 0x00000002 0x00000000  # wheel right at 1,2\n"
        "      1240 0x0999         0x00000001 0x00000002 0x00000003  "
        "# unknown message, skipped on playback\n"
        "partial AB 01  # the last 2 bytes, an incomplete record\n");
}

TEST(TextForm, CompileReadsWhatAPersonWrites) {
    struct Case {
        const char* text;
        std::vector<EventRecord> records;
    };
    const Case cases[] = {
        {"", {}},
        {"# only a comment\n\n   \t\n", {}},
        {"0 WM_KEYDOWN 0x1E41 0x1E 0", {{WM_KEYDOWN, 0x1E41, 0x1E, 0, 0}}},
        {"120 wm_mousemove 100 200 0 # moved by hand", {{WM_MOUSEMOVE, 100, 200, 120, 0}}},
        {"\t7\tWm_LButtonDown\t-1\t-2147483648\t0xffffffff\r\n",
         {{WM_LBUTTONDOWN, 0xFFFFFFFF, 0x80000000, 7, 0xFFFFFFFF}}},
        {"4294967295 0x999 0X10 010 0", {{0x999, 0x10, 10, 0xFFFFFFFF, 0}}},
        {"1 258 0 0 0#no blank before the comment", {{WM_CHAR, 0, 0, 1, 0}}},
        {"1 WM_KEYUP 1 2 3\n2 WM_KEYUP 4 5 6\n", {{WM_KEYUP, 1, 2, 1, 3}, {WM_KEYUP, 4, 5, 2, 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Compile(c.text), BytesOf(c.records));
    }
    EXPECT_EQ(Compile("5 WM_KEYUP 1 2 3\npartial 0a Ff # tail\n# end\n"),
              BytesOf({{WM_KEYUP, 1, 2, 5, 3}}, {0x0A, 0xFF}));
}

TEST(TextForm, CompileNamesTheFirstBadLineAndWhatWasExpected) {
    struct Case {
        const char* text;
        std::size_t line;
        const char* message;
    };
    const Case cases[] = {
        {"0 WM_KEYDOWN 1 2 3\nsoon WM_KEYDOWN 1 2 3", 2,
         "expected a time in milliseconds or \"partial\", found \"soon\""},
        {"0 WM_KEYDOWM 1 2 3", 1, "expected a message name or number, found \"WM_KEYDOWM\""},
        {"0", 1, "expected a message name or number, found the end of the line"},
        {"0 WM_KEYUP 1 2", 1, "expected hwnd (a number"},
        {"0 WM_KEYUP 1 x2 3", 1, "expected paramH (a number"},
        {"\n\n0 WM_KEYUP 1 2 3 4", 3, "expected the end of the line after hwnd, found \"4\""},
        {"4294967296 WM_KEYUP 1 2 3", 1, "expected a time"},
        {"0 WM_KEYUP 0x100000000 2 3", 1, "expected paramL"},
        {"0 WM_KEYUP -2147483649 2 3", 1, "expected paramL"},
        {"0 WM_KEYUP - 2 3", 1, "expected paramL"},
        {"0 WM_KEYUP 0x 2 3", 1, "expected paramL"},
        {"0 WM_KEYUP +1 2 3", 1, "expected paramL"},
        {"partial", 1, "expected 1 to 19 bytes of two hexadecimal digits after \"partial\""},
        {"partial 1 2", 1, "expected a byte of two hexadecimal digits, found \"1\""},
        {"partial 0g", 1, "expected a byte of two hexadecimal digits, found \"0g\""},
        {"partial 00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13", 1,
         "expected at most 19 bytes after \"partial\", found \"13\""},
        {"partial 00\n\n1 WM_KEYUP 1 2 3", 3,
         "expected nothing after the partial record of line 1, found \"1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            Compile(c.text);
            ADD_FAILURE() << "compiled";
        } catch (const TextFormError& e) {
            EXPECT_EQ(e.Line(), c.line);
            EXPECT_TRUE(
                std::string(e.what()).starts_with(std::to_string(c.line) + ": " + c.message))
                << e.what();
        }
    }
}

TEST(TextForm, CompileRefusesARecordingLargerThanTheLoaderTakesAtTheLineThatPassesIt) {
    const std::string text = "0 WM_KEYDOWN 1 2 3\n10 WM_KEYUP 1 2 3\n20 WM_KEYDOWN 1 2 3\n";
    EXPECT_EQ(Compile(text, 60).size(), 60u);
    try {
        Compile(text + "partial 01\n", 60);
        ADD_FAILURE() << "compiled";
    } catch (const TextFormError& e) {
        EXPECT_EQ(e.Line(), 4u);
        EXPECT_STREQ(e.what(),
                     "4: the recording grows beyond the largest that Belvo loads (60 bytes)");
    }
}
