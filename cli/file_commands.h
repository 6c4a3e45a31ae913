// The commands that work on files alone: dump, compile and check.
#pragma once

#include <iosfwd>
#include <string>

void DumpCommand(const std::string& file, std::ostream& out);
// `text` "-" reads the standard input. Writes nothing unless every line parses.
void CompileCommand(const std::string& text, const std::string& out);
// The exit status: 0 when nothing was found, 1 otherwise.
int CheckCommand(const std::string& file, std::ostream& out);
