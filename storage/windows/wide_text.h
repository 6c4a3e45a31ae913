// Windows names files in UTF-16; Belvo's names are UTF-8 strings, converted at each call.
#pragma once

#include <string>
#include <string_view>

std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);
