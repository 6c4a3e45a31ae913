// belvo-rec's command line: any arguments are read or refused with a usage error, and the
// help of what was read can be written.
#include "cli/command_line.h"

#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Arguments are separated by zero bytes.
    std::vector<std::string> args(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back().push_back(static_cast<char>(data[i]));
    }
    try {
        const Invocation invocation = ParseCommandLine(args);
        HelpText(invocation.command);
    } catch (const UsageError&) {
    }
    return 0;
}
