#include "cli/program_arguments.h"

// The arguments are bytes, used as given.
std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + 1, argv + argc);
}
