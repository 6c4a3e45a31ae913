/*
 * Counts the lines of a Start-to-Stop list, then builds its text by formatting each wrapped 32-bit
 * value with the pattern into one growing string. The line limit is checked before any formatting.
 * The byte limit is checked before each newline and given to FormatAppend, and a std::length_error
 * while growing is reported as the same size error.
 */
#include "window_logic/number_list.h"

#include "base/exception.h"
#include "format/format.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

constexpr std::int64_t LinesPerProgress = 1 << 16;

std::int32_t Wrapped(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

[[noreturn]] void TooLarge() {
    throw Exception("The number list would be larger than the limit of " +
                    std::to_string(MaxNumberListBytes >> 20) + " MiB");
}

} // namespace

std::int64_t NumberListLineCount(std::int32_t start, std::int32_t step, std::int32_t stop) {
    if (step == 0)
        return 0;
    // Taken in 64 bits, then wrapped: start 2147483647, stop -2147483648 gives difference 1, not a
    // 64-bit negative value.
    const std::int32_t difference = Wrapped(std::int64_t(stop) - start);
    if (difference == std::numeric_limits<std::int32_t>::min() && step == -1)
        throw Exception("Integer overflow");
    const std::int32_t count = difference / step;
    // Start 1, step 3, stop 10 gives count 3, so 4 lines; step -1 there gives count -9 and no
    // lines.
    return count < 0 ? 0 : std::int64_t(count) + 1;
}

std::string BuildNumberList(std::string_view pattern, std::int32_t start, std::int32_t step,
                            std::int32_t stop, const std::function<void()>& progress) {
    const std::int64_t lines = NumberListLineCount(start, step, stop);
    if (lines > MaxNumberListLines)
        throw Exception("The number list would have " + std::to_string(lines) +
                        " lines, more than the limit of " + std::to_string(MaxNumberListLines));
    std::string text;
    try {
        std::int32_t value = start;
        for (std::int64_t k = 0; k < lines; ++k) {
            if (k > 0) {
                if (text.size() >= MaxNumberListBytes)
                    TooLarge();
                text += '\n';
            }
            FormatAppend(text, pattern, {&value, 1}, MaxNumberListBytes);
            if (k == 0) {
                // Pages reserved but never written cost nothing, so a generous guess is
                // cheaper than growing (and copying) the text while it is built.
                const std::size_t guess = (text.size() + 12) * std::size_t(lines);
                text.reserve(std::min(guess, MaxNumberListBytes));
            }
            value = Wrapped(std::int64_t(value) + step);
            if (progress && (k + 1) % LinesPerProgress == 0)
                progress();
        }
    } catch (const std::length_error&) {
        TooLarge();
    }
    return text;
}
