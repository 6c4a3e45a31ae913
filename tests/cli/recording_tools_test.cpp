// The toolkit on small recordings written in the text form: for each tool, the empty
// recording, a single record, an incomplete last record, keys and buttons held, and the cases
// that show its rule. Each runs as the program runs it, from a file to a file.
#include "cli/check.h"
#include "cli/recording_tools/tool_commands.h"
#include "cli/text_form.h"
#include "raised_text.h"
#include "recording_text.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

struct Case {
    std::string name;
    std::string input;
    std::string expected;
};

class RecordingTools : public testing::Test {
protected:
    // Writes `input`, runs the tool from it to a file of its own, and compares what it wrote
    // with `expected`, both in the text form.
    void Expect(const Case& c,
                const std::function<void(const std::string&, const std::string&)>& tool) {
        SCOPED_TRACE(c.name);
        const std::string in = folder / "girdi.rec";
        const std::string out = folder / "çıktı.rec";
        WriteText(in, Compiled(c.input));
        tool(in, out);
        EXPECT_EQ(Dumped(FileText(out)), Dumped(Compiled(c.expected)));
        written = FileText(out);
    }

    TemporaryFolder folder;
    std::string written;
};

TEST_F(RecordingTools, CutKeepsTheSpanAndWhatItHolds) {
    const Case cases[] = {
        {"empty", "", ""},
        {"one record in the span", "150 WM_MOUSEMOVE 1 2 0", "50 WM_MOUSEMOVE 1 2 0"},
        {"one record outside", "99 WM_MOUSEMOVE 1 2 0", ""},
        {"both ends kept",
         "99 WM_MOUSEMOVE 1 1 0\n100 WM_MOUSEMOVE 2 2 0\n300 WM_MOUSEMOVE 3 3 0\n"
         "301 WM_MOUSEMOVE 4 4 0",
         "0 WM_MOUSEMOVE 2 2 0\n200 WM_MOUSEMOVE 3 3 0"},
        {"incomplete record at the end", "150 WM_MOUSEMOVE 1 2 0\npartial 01 02 03",
         "50 WM_MOUSEMOVE 1 2 0"},
        {"held keys and buttons",
         // Shift before the span goes up inside it; A and the left button go down inside it
         // and up after it.
         "50 WM_KEYDOWN 0x10 0 0\n150 WM_KEYDOWN 0x41 0x1E 0\n200 WM_KEYUP 0x10 0 0\n"
         "250 WM_LBUTTONDOWN 30 40 0\n260 WM_MOUSEMOVE 35 45 0\n280 WM_SYSKEYDOWN 0x12 0x38 0\n"
         "400 WM_KEYUP 0x41 0x1E 0\n410 WM_LBUTTONUP 35 45 0",
         "50 WM_KEYDOWN 0x41 0x1E 0\n150 WM_LBUTTONDOWN 30 40 0\n160 WM_MOUSEMOVE 35 45 0\n"
         "180 WM_SYSKEYDOWN 0x12 0x38 0\n180 WM_SYSKEYUP 0x12 0x38 0\n"
         "180 WM_LBUTTONUP 35 45 0\n180 WM_KEYUP 0x41 0x1E 0"},
        {"a side button goes up as itself", "120 WM_XBUTTONDOWN 5 6 0xBE1F0002",
         "20 WM_XBUTTONDOWN 5 6 0xBE1F0002\n20 WM_XBUTTONUP 5 6 0xBE1F0002"},
        {"pressed before and again inside",
         "50 WM_KEYDOWN 0x41 0x1E 0\n150 WM_KEYDOWN 0x41 0x1E 0\n200 WM_KEYUP 0x41 0x1E 0",
         "50 WM_KEYDOWN 0x41 0x1E 0\n100 WM_KEYUP 0x41 0x1E 0"},
    };
    for (const Case& c : cases)
        Expect(c, [](const std::string& in, const std::string& out) {
            CutCommand(in, 100, 300, out);
        });
}

TEST_F(RecordingTools, ConcatContinuesFromTheLastTime) {
    struct ConcatCase {
        std::string name;
        std::vector<std::string> inputs;
        std::string expected;
    };
    const ConcatCase cases[] = {
        {"empty ones", {"", ""}, ""},
        {"one record each",
         {"10 WM_MOUSEMOVE 1 1 0", "5 WM_MOUSEMOVE 2 2 0"},
         "10 WM_MOUSEMOVE 1 1 0\n15 WM_MOUSEMOVE 2 2 0"},
        {"an empty one in between",
         {"0 WM_KEYDOWN 0x41 0x1E 0\n100 WM_KEYUP 0x41 0x1E 0", "",
          "0 WM_MOUSEMOVE 1 1 0\n50 WM_MOUSEMOVE 2 2 0"},
         "0 WM_KEYDOWN 0x41 0x1E 0\n100 WM_KEYUP 0x41 0x1E 0\n100 WM_MOUSEMOVE 1 1 0\n"
         "150 WM_MOUSEMOVE 2 2 0"},
        {"held keys stay as they are",
         {"0 WM_KEYDOWN 0x41 0x1E 0", "20 WM_KEYUP 0x41 0x1E 0"},
         "0 WM_KEYDOWN 0x41 0x1E 0\n20 WM_KEYUP 0x41 0x1E 0"},
        {"the last one's incomplete record stays",
         {"10 WM_MOUSEMOVE 1 1 0", "5 WM_MOUSEMOVE 2 2 0\npartial 01 02"},
         "10 WM_MOUSEMOVE 1 1 0\n15 WM_MOUSEMOVE 2 2 0\npartial 01 02"},
        {"up to the largest time played in order",
         {"2147483000 WM_MOUSEMOVE 1 1 0", "647 WM_MOUSEMOVE 2 2 0"},
         "2147483000 WM_MOUSEMOVE 1 1 0\n2147483647 WM_MOUSEMOVE 2 2 0"},
        {"the first one's times before its start stay as they are",
         {"0 WM_MOUSEMOVE 1 1 0\n4294967000 WM_MOUSEMOVE 2 2 0"},
         "0 WM_MOUSEMOVE 1 1 0\n4294967000 WM_MOUSEMOVE 2 2 0"},
    };
    for (const ConcatCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> inputs;
        for (const std::string& input : c.inputs) {
            inputs.push_back(folder / ("girdi" + std::to_string(inputs.size()) + ".rec"));
            WriteText(inputs.back(), Compiled(input));
        }
        ConcatCommand(inputs, folder / "çıktı.rec");
        EXPECT_EQ(Dumped(FileText(folder / "çıktı.rec")), Dumped(Compiled(c.expected)));
    }
}

TEST_F(RecordingTools, ConcatRefusesWhatWouldShiftOrWrap) {
    const std::string a = folder / "a.rec";
    const std::string b = folder / "b.rec";
    const std::string out = folder / "out.rec";
    WriteText(out, "as it was");
    // Later times would be played at once, as times before the recording's start are.
    WriteText(a, Compiled("2147483000 WM_MOUSEMOVE 1 1 0"));
    WriteText(b, Compiled("100 WM_MOUSEMOVE 1 1 0\n648 WM_MOUSEMOVE 2 2 0"));
    EXPECT_EQ(RaisedText([&] {
                  ConcatCommand({a, b}, out);
              }),
              b + ": record 2 (648 ms) would lie at 2147483648 ms after the recordings before "
                  "it, past the largest time a recording plays in order (2147483647 ms)");
    WriteText(a, Compiled("10 WM_MOUSEMOVE 1 1 0\npartial 01 02 03"));
    EXPECT_EQ(RaisedText([&] {
                  ConcatCommand({a, b}, out);
              }),
              a + ": its last 3 bytes are an incomplete record, which would shift every record "
                  "after it (belvo-rec repair drops it)");
    EXPECT_EQ(FileText(out), "as it was");
}

TEST_F(RecordingTools, CapIdleShortensLongPauses) {
    const Case cases[] = {
        {"empty", "", ""},
        {"the pause before the first record", "500 WM_MOUSEMOVE 1 1 0", "100 WM_MOUSEMOVE 1 1 0"},
        {"incomplete record at the end", "50 WM_MOUSEMOVE 1 1 0\npartial 01 02 03",
         "50 WM_MOUSEMOVE 1 1 0\npartial 01 02 03"},
        {"held keys stay held", "0 WM_KEYDOWN 0x41 0x1E 0\n1000 WM_MOUSEMOVE 1 1 0",
         "0 WM_KEYDOWN 0x41 0x1E 0\n100 WM_MOUSEMOVE 1 1 0"},
        {"later records move up",
         "0 WM_MOUSEMOVE 1 1 0\n50 WM_MOUSEMOVE 2 2 0\n1050 WM_MOUSEMOVE 3 3 0\n"
         "1100 WM_MOUSEMOVE 4 4 0\n1200 WM_MOUSEMOVE 5 5 0",
         "0 WM_MOUSEMOVE 1 1 0\n50 WM_MOUSEMOVE 2 2 0\n150 WM_MOUSEMOVE 3 3 0\n"
         "200 WM_MOUSEMOVE 4 4 0\n300 WM_MOUSEMOVE 5 5 0"},
        {"a time that goes back keeps its step, down to 0",
         "100 WM_MOUSEMOVE 1 1 0\n1000 WM_MOUSEMOVE 2 2 0\n950 WM_MOUSEMOVE 3 3 0\n"
         "10 WM_MOUSEMOVE 4 4 0\n60 WM_MOUSEMOVE 5 5 0",
         "100 WM_MOUSEMOVE 1 1 0\n200 WM_MOUSEMOVE 2 2 0\n150 WM_MOUSEMOVE 3 3 0\n"
         "0 WM_MOUSEMOVE 4 4 0\n50 WM_MOUSEMOVE 5 5 0"},
        {"a time before the start stays",
         "10 WM_MOUSEMOVE 1 1 0\n0xFFFFFF00 WM_MOUSEMOVE 2 2 0\n20 WM_MOUSEMOVE 3 3 0",
         "10 WM_MOUSEMOVE 1 1 0\n0xFFFFFF00 WM_MOUSEMOVE 2 2 0\n20 WM_MOUSEMOVE 3 3 0"},
    };
    for (const Case& c : cases)
        Expect(c,
               [](const std::string& in, const std::string& out) { CapIdleCommand(in, 100, out); });
}

TEST_F(RecordingTools, ThinMovesDropsCrowdedMovesButNotWhereThePointerCounts) {
    const Case cases[] = {
        {"empty", "", ""},
        {"one move", "0 WM_MOUSEMOVE 1 1 0", "0 WM_MOUSEMOVE 1 1 0"},
        {"the last move comes before the incomplete record",
         "0 WM_MOUSEMOVE 0 0 0\n10 WM_MOUSEMOVE 1 1 0\npartial 01 02 03",
         "0 WM_MOUSEMOVE 0 0 0\n10 WM_MOUSEMOVE 1 1 0\npartial 01 02 03"},
        {"closer than 10 pixels and 100 ms",
         "0 WM_MOUSEMOVE 0 0 0\n10 WM_MOUSEMOVE 3 4 0\n20 WM_MOUSEMOVE 6 8 0\n"
         "30 WM_MOUSEMOVE 7 8 0\n40 WM_MOUSEMOVE 8 8 0\n200 WM_MOUSEMOVE 9 8 0\n"
         "210 WM_MOUSEMOVE 9 9 0\n220 WM_MOUSEMOVE 9 10 0",
         // 5 pixels away goes, 10 stays; 100 ms after stays; the last one stays.
         "0 WM_MOUSEMOVE 0 0 0\n20 WM_MOUSEMOVE 6 8 0\n200 WM_MOUSEMOVE 9 8 0\n"
         "220 WM_MOUSEMOVE 9 10 0"},
        {"the move before a button, the wheel and a key stays",
         "0 WM_MOUSEMOVE 0 0 0\n10 WM_MOUSEMOVE 1 1 0\n20 WM_MOUSEMOVE 2 2 0\n"
         "30 WM_LBUTTONDOWN 2 2 0\n40 WM_MOUSEMOVE 3 3 0\n50 WM_MOUSEMOVE 4 4 0\n"
         "60 WM_MOUSEWHEEL 4 4 0xBE1F0001\n70 WM_MOUSEMOVE 5 5 0\n80 WM_KEYDOWN 0x41 0x1E 0",
         "0 WM_MOUSEMOVE 0 0 0\n20 WM_MOUSEMOVE 2 2 0\n30 WM_LBUTTONDOWN 2 2 0\n"
         "50 WM_MOUSEMOVE 4 4 0\n60 WM_MOUSEWHEEL 4 4 0xBE1F0001\n70 WM_MOUSEMOVE 5 5 0\n"
         "80 WM_KEYDOWN 0x41 0x1E 0"},
        {"far apart on screen is never close",
         "0 WM_MOUSEMOVE 0x80000000 0 0\n10 WM_MOUSEMOVE 0x7FFFFFFF 0 0\n"
         "20 WM_MOUSEMOVE 0x7FFFFFFF 1 0\n30 WM_MOUSEMOVE 0x7FFFFFFF 2 0",
         "0 WM_MOUSEMOVE 0x80000000 0 0\n10 WM_MOUSEMOVE 0x7FFFFFFF 0 0\n"
         "30 WM_MOUSEMOVE 0x7FFFFFFF 2 0"},
        {"held keys stay held", "0 WM_KEYDOWN 0x41 0x1E 0\n10 WM_MOUSEMOVE 1 1 0",
         "0 WM_KEYDOWN 0x41 0x1E 0\n10 WM_MOUSEMOVE 1 1 0"},
    };
    for (const Case& c : cases)
        Expect(c, [](const std::string& in, const std::string& out) {
            ThinMovesCommand(in, 10, 100, out);
        });
}

TEST_F(RecordingTools, RepairGivesWhatCheckPasses) {
    const Case cases[] = {
        {"empty", "", ""},
        {"one record", "10 WM_MOUSEMOVE 1 1 0", "10 WM_MOUSEMOVE 1 1 0"},
        {"incomplete record at the end", "10 WM_MOUSEMOVE 1 1 0\npartial 01 02 03",
         "10 WM_MOUSEMOVE 1 1 0"},
        {"held keys and buttons",
         "0 WM_KEYDOWN 0x41 0x1E 0\n10 WM_LBUTTONDOWN 5 5 0\n20 WM_MOUSEMOVE 7 7 0",
         "0 WM_KEYDOWN 0x41 0x1E 0\n10 WM_LBUTTONDOWN 5 5 0\n20 WM_MOUSEMOVE 7 7 0\n"
         "20 WM_LBUTTONUP 7 7 0\n20 WM_KEYUP 0x41 0x1E 0"},
        {"times that go back",
         "100 WM_MOUSEMOVE 1 1 0\n50 WM_MOUSEMOVE 2 2 0\n200 WM_MOUSEMOVE 3 3 0",
         "100 WM_MOUSEMOVE 1 1 0\n100 WM_MOUSEMOVE 2 2 0\n200 WM_MOUSEMOVE 3 3 0"},
        {"times before the start",
         "0xFFFFFF00 WM_MOUSEMOVE 1 1 0\n10 WM_MOUSEMOVE 2 2 0\n0x80000000 WM_MOUSEMOVE 3 3 0",
         "0 WM_MOUSEMOVE 1 1 0\n10 WM_MOUSEMOVE 2 2 0\n10 WM_MOUSEMOVE 3 3 0"},
        {"a key held two days",
         "0 WM_KEYDOWN 0x41 0x1E 0\n172800000 WM_MOUSEMOVE 1 1 0\n172800010 WM_KEYUP 0x41 0x1E 0\n"
         "172800500 WM_MOUSEMOVE 2 2 0",
         "0 WM_KEYDOWN 0x41 0x1E 0\n86399999 WM_MOUSEMOVE 1 1 0\n86399999 WM_KEYUP 0x41 0x1E 0\n"
         "86400489 WM_MOUSEMOVE 2 2 0"},
        {"a key held over pauses of less than a day each",
         "0 WM_KEYDOWN 0x41 0x1E 0\n50000000 WM_MOUSEMOVE 1 1 0\n100000000 WM_KEYUP 0x41 0x1E 0",
         "0 WM_KEYDOWN 0x41 0x1E 0\n50000000 WM_MOUSEMOVE 1 1 0\n86399999 WM_KEYUP 0x41 0x1E 0"},
    };
    for (const Case& c : cases) {
        Expect(c, [](const std::string& in, const std::string& out) { RepairCommand(in, out); });
        const std::vector<std::string> findings = CheckRecording(
            std::span(reinterpret_cast<const std::uint8_t*>(written.data()), written.size()));
        EXPECT_EQ(findings, c.expected.empty() ? std::vector<std::string>{"the recording is empty"}
                                               : std::vector<std::string>{});
    }
}

TEST_F(RecordingTools, RepairKeepsUnknownMessagesAsTheyAre) {
    Expect({"unknown messages",
            "10 0x0999 1 2 3\n5 WM_KEYDOWN 0x41 0x1E 0\n0xFFFFFFFF 0x0998 4 5 6\n"
            "20 0x0997 7 8 9",
            "10 0x0999 1 2 3\n5 WM_KEYDOWN 0x41 0x1E 0\n0xFFFFFFFF 0x0998 4 5 6\n"
            "20 0x0997 7 8 9\n20 WM_KEYUP 0x41 0x1E 0"},
           [](const std::string& in, const std::string& out) { RepairCommand(in, out); });
}

TEST_F(RecordingTools, InfoTellsWhatARecordingHolds) {
    const Case cases[] = {
        {"empty", "",
         "duration: 0 ms\nrecords: 0\nkey presses: 0, key releases: 0\npointer moves: 0\n"
         "button presses: 0, button releases: 0\nwheel turns: 0\nunknown messages: 0\n"
         "pointer: no mouse records\nheld at the end: nothing\nlongest pause: none\n"},
        {"one record, an incomplete one after it", "250 WM_KEYDOWN 0x10 0x2A 0\npartial 01 02",
         "duration: 250 ms\nrecords: 1\nincomplete record at the end: 2 bytes, never played\n"
         "key presses: 1, key releases: 0\npointer moves: 0\n"
         "button presses: 0, button releases: 0\nwheel turns: 0\nunknown messages: 0\n"
         "pointer: no mouse records\nheld at the end: key Shift\n"
         "longest pause: 250 ms, before record 1 at 250 ms\n"},
        {"every kind",
         "0 WM_KEYDOWN 0x41 0x1E 0\n10 WM_KEYUP 0x41 0x1E 0\n20 WM_MOUSEMOVE -5 7 0\n"
         "30 WM_RBUTTONDOWN 100 -20 0\n2030 WM_MOUSEWHEEL 40 50 0xBE1F0001\n"
         "2040 WM_XBUTTONDOWN 3 3 0xBE1F0002\n0xFFFFFFF0 WM_MOUSEMOVE 1 1 0\n"
         "2045 0x0999 1 2 3\n1000 WM_SYSKEYDOWN 0x12 0x38 0\n2050 WM_RBUTTONUP 6 6 0",
         "duration: 2050 ms\nrecords: 10\nkey presses: 2, key releases: 1\npointer moves: 2\n"
         "button presses: 2, button releases: 1\nwheel turns: 1\nunknown messages: 1\n"
         "pointer: x from -5 to 100, y from -20 to 50\n"
         "held at the end: side button 2, key Alt\n"
         "longest pause: 2000 ms, before record 5 at 2030 ms\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteText(folder / "girdi.rec", Compiled(c.input));
        std::ostringstream out;
        InfoCommand(folder / "girdi.rec", out);
        EXPECT_EQ(out.str(), c.expected);
    }
}

// Every tool may write over its own input, which is read to the end before it is replaced.
TEST_F(RecordingTools, OutMayBeTheInput) {
    const std::string text = "0 WM_MOUSEMOVE 0 0 0\n5000 WM_KEYDOWN 0x41 0x1E 0\n";
    const std::string file = folder / "kayıt.rec";
    const std::vector<std::function<void()>> tools = {
        [&] { CutCommand(file, 0, 5000, file); }, [&] { ConcatCommand({file, file}, file); },
        [&] { CapIdleCommand(file, 10, file); },  [&] { ThinMovesCommand(file, 10, 10, file); },
        [&] { RepairCommand(file, file); },
    };
    const std::string expected[] = {
        "0 WM_MOUSEMOVE 0 0 0\n5000 WM_KEYDOWN 0x41 0x1E 0\n5000 WM_KEYUP 0x41 0x1E 0",
        text + "5000 WM_MOUSEMOVE 0 0 0\n10000 WM_KEYDOWN 0x41 0x1E 0",
        "0 WM_MOUSEMOVE 0 0 0\n10 WM_KEYDOWN 0x41 0x1E 0",
        text,
        "0 WM_MOUSEMOVE 0 0 0\n5000 WM_KEYDOWN 0x41 0x1E 0\n5000 WM_KEYUP 0x41 0x1E 0",
    };
    for (std::size_t i = 0; i < tools.size(); ++i) {
        SCOPED_TRACE(i);
        WriteText(file, Compiled(text));
        tools[i]();
        EXPECT_EQ(Dumped(FileText(file)), Dumped(Compiled(expected[i])));
    }
}

TEST_F(RecordingTools, AMissingInputWritesNothing) {
    const std::string out = folder / "out.rec";
    const std::string missing = folder / "yok.rec";
    WriteText(folder / "a.rec", "");
    EXPECT_EQ(RaisedText([&] {
                  ConcatCommand({folder / "a.rec", missing}, out);
              }),
              "Cannot open file " + missing);
    EXPECT_EQ(RaisedText([&] { RepairCommand(missing, out); }), "Cannot open file " + missing);
    EXPECT_FALSE(std::filesystem::exists(TestPath(out)));
}

} // namespace
