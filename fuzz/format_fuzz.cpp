// The Format function: any pattern with any arguments either formats within the size limit
// or raises one of its errors.
#include "base/exception.h"
#include "format/format.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The first bytes are up to four arguments, the rest the pattern.
    std::vector<std::int32_t> args;
    while (size >= 5 && data[0] == '#' && args.size() < 4) {
        std::int32_t arg = 0;
        std::memcpy(&arg, data + 1, 4);
        args.push_back(arg);
        data += 5;
        size -= 5;
    }
    constexpr std::size_t MaxSize = 1 << 16;
    std::string out;
    try {
        FormatAppend(out, std::string_view(reinterpret_cast<const char*>(data), size), args,
                     MaxSize);
    } catch (const Exception&) {
    } catch (const std::length_error&) {
    }
    if (out.size() > MaxSize)
        std::abort();
    return 0;
}
