#include "format/format.h"

#include "base/exception.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

// Precisions above this pad nothing, as the class library does.
constexpr std::int32_t MaxPrecision = 15;
constexpr std::int32_t Largest = std::numeric_limits<std::int32_t>::max();

// Length of the UTF-8 character starting at `at`, so an error names whole characters.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t expected = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    std::size_t length = 1;
    while (length < expected && at + length < text.size() &&
           (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
        ++length;
    return length;
}

class Formatter {
public:
    Formatter(std::string& out, std::string_view pattern, std::span<const std::int32_t> args,
              std::size_t maxSize)
        : out_(out), pattern_(pattern), args_(args), maxSize_(maxSize) {}

    void Run() {
        while (pos_ < pattern_.size()) {
            const std::size_t percent = std::min(pattern_.find('%', pos_), pattern_.size());
            Append(pattern_.substr(pos_, percent - pos_));
            pos_ = percent;
            if (pos_ == pattern_.size())
                return;
            directiveStart_ = pos_++;
            if (pos_ == pattern_.size())
                return; // a lone "%" at the end ends the output
            if (pattern_[pos_] == '%') {
                Append("%");
                ++pos_;
                continue;
            }
            Directive();
        }
    }

private:
    // A width or precision: written digits, "*" for the next argument, or neither.
    struct Count {
        bool star = false;
        std::optional<std::int32_t> written;
    };

    // The whole directive is read before any argument is taken, so a bad type letter is
    // reported as such even when no argument is left for it.
    void Directive() {
        Count width = ReadCount();
        if (width.written && At(':')) {
            argIndex_ = *width.written;
            ++pos_;
            width = {};
        }
        bool left = false;
        if (!width.star && !width.written && At('-')) {
            left = true;
            ++pos_;
        }
        if (!width.star && !width.written)
            width = ReadCount();
        Count precision;
        if (At('.')) {
            ++pos_;
            precision = ReadCount();
        }
        if (pos_ == pattern_.size())
            Fail(Invalid);
        const char type = pattern_[pos_];
        if (std::string_view("dDuUxX").find(type) == std::string_view::npos)
            Fail(Invalid);

        const std::int32_t widthValue = std::max(Value(width), 0);
        std::int32_t precisionValue = Value(precision);
        if (precisionValue < 0 || precisionValue > MaxPrecision)
            precisionValue = 0;
        const std::int32_t value = NextArgument();
        switch (type) {
        case 'd':
        case 'D':
            Field(value < 0, value < 0 ? 0u - std::uint32_t(value) : value, 10, precisionValue,
                  widthValue, left);
            break;
        case 'u':
        case 'U':
            Field(false, std::uint32_t(value), 10, precisionValue, widthValue, left);
            break;
        default:
            Field(false, std::uint32_t(value), 16, precisionValue, widthValue, left);
            break;
        }
        ++pos_;
    }

    bool At(char c) const { return pos_ < pattern_.size() && pattern_[pos_] == c; }

    // Digits stop counting at the largest 32-bit value: a precision that large pads nothing
    // and a width that large meets the output limit, as any number past 15 or the limit does.
    Count ReadCount() {
        Count count;
        if (At('*')) {
            count.star = true;
            ++pos_;
            return count;
        }
        while (pos_ < pattern_.size() && pattern_[pos_] >= '0' && pattern_[pos_] <= '9') {
            const std::int64_t next =
                std::int64_t(count.written.value_or(0)) * 10 + (pattern_[pos_] - '0');
            count.written = std::int32_t(std::min<std::int64_t>(next, Largest));
            ++pos_;
        }
        return count;
    }

    std::int32_t Value(const Count& count) {
        return count.star ? NextArgument() : count.written.value_or(0);
    }

    // The next argument, taken once the directive is read through its type letter.
    std::int32_t NextArgument() {
        if (argIndex_ < 0 || std::size_t(argIndex_) >= args_.size())
            Fail(NoArgument);
        return args_[argIndex_++];
    }

    // Sign, zeros up to the precision, digits, and blanks up to the width.
    void Field(bool negative, std::uint32_t magnitude, int base, std::int32_t precision,
               std::int32_t width, bool left) {
        char digits[16];
        char* const end = std::to_chars(digits, digits + sizeof digits, magnitude, base).ptr;
        std::transform(digits, end, digits,
                       [](char c) { return c >= 'a' ? char(c - 'a' + 'A') : c; });
        const std::size_t count = std::size_t(end - digits);
        const std::size_t zeros = std::max<std::size_t>(precision, count) - count;
        const std::size_t length = negative + zeros + count;
        const std::size_t blanks = std::max<std::size_t>(width, length) - length;
        Reserve(length + blanks);
        if (!left)
            out_.append(blanks, ' ');
        if (negative)
            out_ += '-';
        out_.append(zeros, '0');
        out_.append(digits, count);
        if (left)
            out_.append(blanks, ' ');
    }

    void Append(std::string_view text) {
        Reserve(text.size());
        out_ += text;
    }

    void Reserve(std::size_t more) const {
        if (more > maxSize_ || out_.size() > maxSize_ - more)
            throw std::length_error("formatted text too long");
    }

    enum Error { Invalid, NoArgument };

    // The directive runs from its "%" through the character at the current position: the
    // one that made it invalid, or its type letter when an argument is missing.
    [[noreturn]] void Fail(Error error) const {
        const std::size_t end =
            pos_ < pattern_.size() ? pos_ + CharacterLength(pattern_, pos_) : pattern_.size();
        const std::string directive(pattern_.substr(directiveStart_, end - directiveStart_));
        if (error == NoArgument)
            throw Exception("No argument for format '" + directive + "'");
        throw Exception("Format '" + directive + "' invalid or incompatible with argument");
    }

    std::string& out_;
    const std::string_view pattern_;
    const std::span<const std::int32_t> args_;
    const std::size_t maxSize_;
    std::size_t pos_ = 0;
    std::size_t directiveStart_ = 0;
    std::int32_t argIndex_ = 0;
};

} // namespace

void FormatAppend(std::string& out, std::string_view pattern, std::span<const std::int32_t> args,
                  std::size_t maxSize) {
    Formatter(out, pattern, args, maxSize).Run();
}

std::string Format(std::string_view pattern, std::span<const std::int32_t> args) {
    std::string out;
    FormatAppend(out, pattern, args, out.max_size());
    return out;
}

std::string Format(std::string_view pattern, std::int32_t arg) {
    return Format(pattern, std::span<const std::int32_t>(&arg, 1));
}
