#include "format/format.h"

#include "base/exception.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Case {
    std::string pattern;
    std::vector<std::int32_t> args;
    std::string expected; // the output, or the error text when `fails`
    bool fails = false;
};

std::string Run(const Case& c) {
    try {
        return Format(c.pattern, c.args);
    } catch (const Exception& e) {
        return std::string("error: ") + e.what();
    }
}

void ExpectAll(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const std::string expected = c.fails ? "error: " + c.expected : c.expected;
        EXPECT_EQ(Run(c), expected) << "pattern \"" << c.pattern << "\"";
    }
}

std::string Invalid(const std::string& directive) {
    return "Format '" + directive + "' invalid or incompatible with argument";
}
std::string NoArgument(const std::string& directive) {
    return "No argument for format '" + directive + "'";
}

TEST(Format, TextAndPercentSigns) {
    ExpectAll({
        {"", {5}, ""},
        {"Satır", {5}, "Satır"},
        {"%%", {5}, "%"},
        {"100%%", {5}, "100%"},
        {"%%d", {5}, "%d"},
        {"a%d%", {5}, "a5"}, // a lone "%" at the end ends the output
        {"%", {5}, ""},
        {"ğüşiöç %d İĞ", {-7}, "ğüşiöç -7 İĞ"},
        {"%d%d", {1, 2}, "12"},
    });
}

TEST(Format, Types) {
    ExpectAll({
        {"%d", {0}, "0"},
        {"%d", {-2147483647 - 1}, "-2147483648"},
        {"%D", {2147483647}, "2147483647"},
        {"%u", {-1}, "4294967295"},
        {"%U", {-5}, "4294967291"},
        {"%u", {123}, "123"},
        {"%x", {255}, "FF"},
        {"%X", {-1}, "FFFFFFFF"},
        {"%x", {-2147483647 - 1}, "80000000"},
        {"%s", {1}, Invalid("%s"), true},
        {"%e", {1}, Invalid("%e"), true},
        {"%p", {1}, Invalid("%p"), true},
        {"%n", {1}, Invalid("%n"), true},
        {"% d", {1}, Invalid("% "), true},
        {"%ş", {1}, Invalid("%ş"), true}, // a whole character, not half of one
        {"%5", {1}, Invalid("%5"), true},
        {"%-", {1}, Invalid("%-"), true},
        {"%0:", {1}, Invalid("%0:"), true},
        {"%.", {1}, Invalid("%."), true},
        {"%--5d", {1}, Invalid("%--"), true},
    });
}

TEST(Format, WidthAndPrecision) {
    ExpectAll({
        {"[%5d]", {42}, "[   42]"},
        {"[%-5d]", {42}, "[42   ]"},
        {"[%05d]", {42}, "[   42]"},   // a leading zero is part of the width, not a flag
        {"[%1d]", {12345}, "[12345]"}, // nothing is cut off
        {"[%-d]", {42}, "[42]"},
        {"[%.3d]", {-5}, "[-005]"},
        {"[%6.3d]", {-5}, "[  -005]"},
        {"[%-6.3d]", {-5}, "[-005  ]"},
        {"[%.0d]", {0}, "[0]"},
        {"[%.d]", {7}, "[7]"},
        {"[%.15d]", {5}, "[000000000000005]"},
        {"[%.15d]", {-5}, "[-000000000000005]"},
        {"[%.16d]", {5}, "[5]"},
        {"[%.99d]", {-5}, "[-5]"},
        {"[%20.16d]", {5}, "[                   5]"},
        {"[%.15u]", {-1}, "[000004294967295]"},
        {"[%.16u]", {-1}, "[4294967295]"},
        {"[%.10x]", {-1}, "[00FFFFFFFF]"},
        {"[%.3x]", {-1}, "[FFFFFFFF]"},
        {"[%-10.4X]", {171}, "[00AB      ]"},
    });
}

TEST(Format, IndexAndAsterisk) {
    ExpectAll({
        {"%0:d %0:d", {9}, "9 9"},
        {"%0:d%d", {9}, NoArgument("%d"), true},
        {"%1:d", {9}, NoArgument("%1:d"), true},
        {"%1:d %0:d %d", {3, 4}, "4 3 4"},
        {"%0:-4d|", {9}, "9   |"},
        {"%0:4.2d|", {9}, "  09|"},
        {"%d %d", {9}, NoArgument("%d"), true},
        {"%*d", {9}, NoArgument("%*d"), true},
        {"%*d", {4, 9}, "   9"},
        {"%-*d|", {4, 9}, "9   |"},
        {"%*d|", {-4, 9}, "9|"}, // a negative width pads nothing
        {"%.*d", {3, 9}, "009"},
        {"%.*d", {-3, 9}, "9"},
        {"%*.*d", {5, 3, 9}, "  009"},
        {"%d%*d", {9}, NoArgument("%*d"), true},
        {"%*.*d", {}, NoArgument("%*.*d"), true}, // quoted through its type letter
        {"%d%.*x", {9, 2}, NoArgument("%.*x"), true},
        {"%*:d", {0}, Invalid("%*:"), true}, // "*" is no argument index
        {"%-*:d", {4, 9}, Invalid("%-*:"), true},
    });
}

// The directive is read whole before it takes an argument: a bad type letter is what is
// reported, whether or not an argument is left for it.
TEST(Format, AnInvalidTypeIsReportedBeforeAMissingArgument) {
    ExpectAll({
        {"%d%q", {9}, Invalid("%q"), true},
        {"%d%s", {9}, Invalid("%s"), true},
        {"%d %s", {9}, Invalid("%s"), true},
        {"%1:q", {9}, Invalid("%1:q"), true},
        {"%*%", {9}, Invalid("%*%"), true},
        {"%*.*", {1, 2}, Invalid("%*.*"), true},
        {"%*.*q", {}, Invalid("%*.*q"), true},
    });
}

// Numbers past 31 bits neither wrap nor fail: they stay the largest value, so a precision
// pads nothing and an index finds no argument.
TEST(Format, NumbersTooLargeForThirtyTwoBitsSaturate) {
    ExpectAll({
        {"[%.4294967299d]", {5}, "[5]"},
        {"[%.2147483648d]", {-5}, "[-5]"},
        {"[%.99999999999999999999x]", {255}, "[FF]"},
        {"%4294967296:d", {1}, NoArgument("%4294967296:d"), true},
        {"%0000000000000000000001d", {1}, "1"},
    });
}

TEST(Format, OutputLimitStopsAHugeWidthBeforeItIsAllocated) {
    std::string out = "ab";
    const std::int32_t arg = 1;
    EXPECT_THROW(FormatAppend(out, "%2147483647d", {&arg, 1}, 100), std::length_error);
    EXPECT_THROW(FormatAppend(out, "%99999999999d", {&arg, 1}, 100), std::length_error);
    EXPECT_EQ(out, "ab");
    FormatAppend(out, "%8d", {&arg, 1}, 10);
    EXPECT_EQ(out, "ab       1");
    EXPECT_THROW(FormatAppend(out, "x", {&arg, 1}, 10), std::length_error);
}

} // namespace
