// The number list's text: one line per number from Start to Stop by Step, each number
// formatted with the pattern (see format/format.h). Arithmetic is 32-bit and wraps, as the
// number boxes' values do. No Qt here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Bounds that keep one fill within memory; a fill beyond them fails with an error naming
// its size and the limit.
constexpr std::int64_t MaxNumberListLines = 10'000'000;
constexpr std::size_t MaxNumberListBytes = std::size_t(1) << 30;

// Count + 1 where Count = (Stop - Start) / Step truncated towards zero, or 0 when Count < 0
// or Step is 0. Throws Exception("Integer overflow") for the one division that overflows
// (difference -2147483648, step -1).
std::int64_t NumberListLineCount(std::int32_t start, std::int32_t step, std::int32_t stop);

// The whole list as UTF-8, lines joined by "\n" with none after the last. Throws Exception
// for a pattern that Format refuses and when a bound above is passed. `progress`, when
// given, is called every few ten thousand lines (the caller may show a busy cursor).
std::string BuildNumberList(std::string_view pattern, std::int32_t start, std::int32_t step,
                            std::int32_t stop, const std::function<void()>& progress = {});
