// A text as a JSON string, quotes included.
#pragma once

#include <string>
#include <string_view>

std::string JsonString(std::string_view text);
