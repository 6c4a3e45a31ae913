// The text form: whatever compiles dumps to text that compiles back to the same bytes.
#include "cli/text_form.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    constexpr std::uint64_t Limit = 1 << 20;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::vector<std::uint8_t> bytes;
    try {
        bytes = CompileTextForm(in, Limit);
    } catch (const TextFormError&) {
        return 0;
    }
    std::ostringstream text;
    WriteTextForm(bytes, text);
    std::istringstream again(text.str());
    if (CompileTextForm(again, Limit) != bytes)
        std::abort();
    return 0;
}
