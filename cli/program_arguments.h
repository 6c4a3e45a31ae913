// belvo-rec's arguments as UTF-8 strings, without the program's name, and its standard
// output made ready for text that must come out byte for byte.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> ProgramArguments(int argc, char** argv);
