// Windows speaks UTF-16 (file names, window texts); Belvo's texts are UTF-8, converted at each
// call.
#pragma once

#include <string>
#include <string_view>

std::wstring WideText(std::string_view utf8);
std::string Utf8Text(std::wstring_view wide);
