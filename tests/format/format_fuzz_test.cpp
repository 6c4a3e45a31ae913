// Random patterns: Format must return or raise its Exception, never crash or hang, and
// where its rules agree with printf's (width, precision 1 to 15, d/u/X) give the same text.
#include "format/format.h"

#include "base/exception.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

namespace {

TEST(FormatFuzz, RandomPatternsNeverCrash) {
    // A fixed seed makes every failing pattern reproducible.
    std::mt19937 random(20240601);
    // The repeated percent signs make directives common among the picked characters.
    const std::string alphabet = "%%%%dDuUxXsS-:.*0123456789 aZ\xc5\x9f";
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::int32_t> value(-20, 20);
    for (int round = 0; round < 200000; ++round) {
        std::string pattern;
        const int n = length(random);
        for (int i = 0; i < n; ++i)
            pattern += round % 8 == 0 ? char(byte(random)) : alphabet[pick(random)];
        // Values stay within -20 to 20, so widths and precisions taken through an asterisk stay
        // small.
        const std::int32_t args[] = {value(random), value(random)};
        std::string out;
        try {
            // Alternate rounds pass one and two arguments under a 4096-character output limit. A
            // std::length_error from that limit is accepted, and any Exception must carry one of
            // the two message openings.
            FormatAppend(out, pattern, {args, std::size_t(1 + round % 2)}, 4096);
        } catch (const Exception& e) {
            const std::string text = e.what();
            EXPECT_TRUE(text.starts_with("Format '%") ||
                        text.starts_with("No argument for format '%"))
                << text;
        } catch (const std::length_error&) {
        }
    }
}

TEST(FormatFuzz, AgreesWithPrintfWhereTheRulesMeet) {
    std::mt19937 random(7);
    // Values span the whole int32 range, and widths run from 1 to 31.
    std::uniform_int_distribution<std::int32_t> value(INT32_MIN, INT32_MAX);
    std::uniform_int_distribution<int> width(0, 30);
    std::uniform_int_distribution<int> precision(1, 15);
    const char* types = "dux";
    for (int round = 0; round < 20000; ++round) {
        // Rounds alternate left and right alignment and cycle through d, u and x.
        const bool left = round % 2;
        const char type = types[round % 3];
        std::string widthAndPrecision = std::string(left ? "-" : "") +
                                        std::to_string(1 + width(random)) + "." +
                                        std::to_string(precision(random));
        const std::int32_t v = value(random);
        char expected[64];
        // printf gets X for x because Format writes hexadecimal in capitals, and u and x values
        // are passed to it as unsigned.
        const std::string cPattern =
            "%" + widthAndPrecision + (type == 'x' ? "X" : std::string(1, type));
        if (type == 'd')
            std::snprintf(expected, sizeof expected, cPattern.c_str(), v);
        else
            std::snprintf(expected, sizeof expected, cPattern.c_str(), std::uint32_t(v));
        ASSERT_EQ(Format("%" + widthAndPrecision + type, v), expected)
            << widthAndPrecision << type << " " << v;
    }
}

} // namespace
