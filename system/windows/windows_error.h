// The system's words for its last error, in English, without the line break Windows adds.
#pragma once

#include <string>

std::string LastErrorText();
