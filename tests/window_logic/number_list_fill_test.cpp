// The number list fill from the panel's pattern and boxes into the window's editor, and the
// busy cursor of a long fill.
#include "window_logic/busy_after.h"
#include "window_logic_fixture.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>

using namespace std::chrono_literals;

namespace {

class NumberListFillTest : public WindowLogicTest {
public:
    void SetBoxes(std::int32_t start, std::int32_t step, std::int32_t stop) {
        window.boxes[WindowBox::Start] = start;
        window.boxes[WindowBox::Increment] = step;
        window.boxes[WindowBox::Stop] = stop;
    }
    void Write() {
        window.listText = "old";
        window.listFocused = false;
        Run([this] { logic.WriteNumberList(); });
    }
};

TEST_F(NumberListFillTest, TheBoxesAndThePatternGiveTheLines) {
    // The editor takes the focus after every fill but the one with step 0.
    const struct {
        std::int32_t start, step, stop;
        std::string lines;
        bool focused;
    } cases[] = {{10, -3, 1, "10\n7\n4\n1", true}, {5, 1, 1, "", true}, {1, 0, 9, "", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.step << " " << c.stop);
        SetBoxes(c.start, c.step, c.stop);
        Write();
        EXPECT_EQ(window.listText, c.lines);
        EXPECT_EQ(window.listFocused, c.focused);
    }
    // Each fill reads the pattern anew and replaces the list.
    window.pattern = "No: %.2d";
    SetBoxes(1, 1, 3);
    Write();
    Write();
    EXPECT_EQ(window.listText, "No: 01\nNo: 02\nNo: 03");
    EXPECT_TRUE(errors.empty());
}

TEST_F(NumberListFillTest, BeyondItsLimitsTheFillLeavesTheEditorEmptyAndUnfocused) {
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    const struct {
        std::string pattern;
        std::int32_t start, step, stop;
        std::string error;
    } cases[] = {
        {"%s", 1, 1, 5, "Format '%s' invalid or incompatible with argument."},
        // No period after a quote: its code is below the period's.
        {"%d %d", 1, 1, 5, "No argument for format '%d'"},
        {"%d", 0, -1, Min, "Integer overflow."},
        {"%d", 1, 1, 10'000'001,
         "The number list would have 10000001 lines, more than the limit of 10000000."},
        {"%2000000000d", 1, 1, 1, "The number list would be larger than the limit of 1024 MiB."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        errors.clear();
        window.pattern = c.pattern;
        SetBoxes(c.start, c.step, c.stop);
        Write();
        EXPECT_EQ(errors, std::vector<std::string>{c.error});
        EXPECT_EQ(window.listText, "");
        EXPECT_FALSE(window.listFocused);
    }
}

TEST(BusyAfter, ShowsOnceDueAndTakesItAwayWhenDone) {
    std::vector<bool> shown;
    const auto show = [&shown](bool busy) { shown.push_back(busy); };
    {
        BusyAfter busy(1h, show);
        busy.Poll();
    }
    EXPECT_TRUE(shown.empty());
    {
        BusyAfter busy(0ms, show);
        busy.Poll();
        busy.Poll();
        EXPECT_EQ(shown, std::vector<bool>{true});
    }
    EXPECT_EQ(shown, (std::vector<bool>{true, false}));
}

TEST(FillNumberList, ALongFillShowsTheBusyCursorUntilItIsDone) {
    FakeWindow editor;
    FillNumberList(editor, "%d", 1, 1, 3, 0ms);
    EXPECT_EQ(editor.busyCalls, (std::vector<bool>{true, false}));
    editor.busyCalls.clear();
    FillNumberList(editor, "%d", 1, 1, 3, 1h);
    EXPECT_TRUE(editor.busyCalls.empty());
    // A failed fill leaves no busy cursor behind.
    EXPECT_THROW(FillNumberList(editor, "%s", 1, 1, 3, 0ms), std::exception);
    EXPECT_EQ(std::count(editor.busyCalls.begin(), editor.busyCalls.end(), true),
              std::count(editor.busyCalls.begin(), editor.busyCalls.end(), false));
}

} // namespace
