// Format: fills integer arguments into a pattern by the class library's rules, which are
// not printf's. A directive is "%" [index ":"] ["-"] [width] ["." precision] type:
//   type       d (signed), u (the 32 bits unsigned) or x (upper-case hexadecimal), either case;
//   precision  minimum digits, zeros after any sign; 16 or more pads nothing;
//   width      minimum field width, blanks on the left, or on the right after "-";
//   index      zero-based argument for this directive; the next one without an index
//              takes the argument after it;
//   "*"        in place of the width or precision number takes the next argument.
// "%%" gives "%", a lone "%" at the end ends the output, other text (UTF-8 included) is
// copied unchanged. Errors raise Exception with "Format '%s' invalid or incompatible with
// argument" or "No argument for format '%s'", %s being the directive from its "%" through the
// character that made it invalid, or through its type letter when an argument is missing; a
// directive is checked whole before it takes an argument. Numbers written in a directive stop
// growing at 2^31 - 1.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Appends the formatted text to `out`. Throws std::length_error, leaving `out` at most
// `maxSize` bytes long, when the result would be longer, so a huge width cannot run the
// memory out.
void FormatAppend(std::string& out, std::string_view pattern, std::span<const std::int32_t> args,
                  std::size_t maxSize);

std::string Format(std::string_view pattern, std::span<const std::int32_t> args);
std::string Format(std::string_view pattern, std::int32_t arg);
