/*
 * Tests BuildNumberList and NumberListLineCount by their results: the lines a start, step and stop
 * produce, the pattern formatted on every line, 32-bit wrapping in counts and values, and the
 * texts RaisedText reads for the overflowing division, the line and size bounds and pattern
 * errors.
 */
#include "window_logic/number_list.h"

#include "raised_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();

TEST(NumberList, Examples) {
    struct Case {
        std::int32_t start, step, stop;
        std::string lines;
    };
    const Case cases[] = {
        {1, 1, 5, "1\n2\n3\n4\n5"},
        {1, 2, 6, "1\n3\n5"},
        {10, -3, 1, "10\n7\n4\n1"},
        {5, 1, 1, ""},  // Count is -4
        {1, 2, 0, "1"}, // -1 / 2 truncates to 0
        {1, 0, 9, ""},
        {-3, 1, -1, "-3\n-2\n-1"},
        {7, 5, 7, "7"},
    };
    // Streaming the case's numbers names the case that failed.
    for (const Case& c : cases)
        EXPECT_EQ(BuildNumberList("%d", c.start, c.step, c.stop), c.lines)
            << c.start << " " << c.step << " " << c.stop;
}

TEST(NumberList, PatternIsUsedForEveryLine) {
    // Per the expected text, %.3d pads to three digits and %0:x prints argument 0 again in capital
    // hexadecimal.
    EXPECT_EQ(BuildNumberList("Sıra %.3d, kod %0:x;", 9, 3, 15),
              "Sıra 009, kod 9;\nSıra 012, kod C;\n"
              "Sıra 015, kod F;");
    EXPECT_EQ(BuildNumberList("sabit", 1, 1, 3), "sabit\nsabit\nsabit");
    // Lines are joined, not ended, by "\n": three empty lines give two breaks.
    EXPECT_EQ(BuildNumberList("", 1, 1, 3), "\n\n");
}

TEST(NumberList, ArithmeticWrapsAtThirtyTwoBits) {
    // Stop - Start wraps: from Max to Min is a difference of 1.
    EXPECT_EQ(BuildNumberList("%d", Max, 1, Min), "2147483647\n-2147483648");
    // Start + k * Step wraps too.
    EXPECT_EQ(BuildNumberList("%d", Max - 1, 1, Min + 1),
              "2147483646\n2147483647\n-2147483648\n-2147483647");
    // Min - Max wraps to 1, and 1 / -1 is -1: no line.
    EXPECT_EQ(BuildNumberList("%d", Max, -1, Min), "");
    // Max - Min wraps to -1, and -1 / Max truncates to 0: one line.
    EXPECT_EQ(BuildNumberList("%d", Min, Max, Max), "-2147483648");
    // From 0 by Min: Min / Min is 1, so two lines, the second 0 + Min.
    EXPECT_EQ(BuildNumberList("%d", 0, Min, Min), "0\n-2147483648");
}

TEST(NumberList, TheOneOverflowingDivisionRaisesIntegerOverflow) {
    // Stop - Start = -2147483648 and Step = -1.
    EXPECT_EQ(RaisedText([] { BuildNumberList("%d", 0, -1, Min); }), "Integer overflow");
    EXPECT_EQ(RaisedText([] { BuildNumberList("%d", 5, -1, Min + 5); }), "Integer overflow");
    // Step -2 divides without overflow: Min / -2 = 1073741824, plus one line, is over the bound.
    EXPECT_EQ(RaisedText([] { BuildNumberList("%d", 0, -2, Min); }), "The number list would have "
                                                                     "1073741825 lines, more than "
                                                                     "the limit of 10000000");
}

TEST(NumberList, LineBound) {
    // A count of exactly the limit is still allowed.
    EXPECT_EQ(NumberListLineCount(1, 1, 10'000'000), 10'000'000);
    EXPECT_EQ(RaisedText([] { BuildNumberList("%d", 1, 1, 10'000'001); }),
              "The number list would have 10000001 lines, more than the limit of 10000000");
    // 0 to Max gives 2147483648 lines, one more than an int32 holds, and the message shows the
    // full count.
    EXPECT_EQ(RaisedText([] { BuildNumberList("%d", 0, 1, Max); }),
              "The number list would have 2147483648 lines, more than the limit of 10000000");
    // The bound is checked before the pattern is used.
    EXPECT_EQ(RaisedText([] { BuildNumberList("%s", 0, 1, Max); }),
              "The number list would have 2147483648 lines, more than the limit of 10000000");
}

TEST(NumberList, SizeBoundStopsHugeWidthsBeforeTheyAreAllocated) {
    // A single line at a width of 2000000000 characters is refused by the size bound alone.
    EXPECT_EQ(RaisedText([] { BuildNumberList("%2000000000d", 1, 1, 1); }),
              "The number list would be larger than the limit of 1024 MiB");
}

TEST(NumberList, PatternErrorsComeFromFormat) {
    EXPECT_EQ(RaisedText([] { BuildNumberList("%s", 1, 1, 5); }),
              "Format '%s' invalid or incompatible with argument");
    EXPECT_EQ(RaisedText([] { BuildNumberList("%d-%d", 1, 1, 5); }), "No argument for format '%d'");
    // No line means no Format call, so no error either.
    EXPECT_EQ(BuildNumberList("%s", 5, 1, 1), "");
}

TEST(NumberList, ProgressIsReportedWhileBuilding) {
    int calls = 0;
    // 200,000 lines; the callback must run at least twice during the build.
    BuildNumberList("%d", 1, 1, 200'000, [&calls] { ++calls; });
    EXPECT_GE(calls, 2);
}

} // namespace
