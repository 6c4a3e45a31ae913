// Belvo's texts are UTF-8 with "\n" between lines; a multi-line edit control takes UTF-16
// with "\r\n".
#pragma once

#include <string>
#include <string_view>

std::wstring EditControlText(std::string_view utf8);
