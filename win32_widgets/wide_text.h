// Belvo's texts are UTF-8; the Windows controls take UTF-16.
#pragma once

#include <string>
#include <string_view>

std::wstring Widened(std::string_view utf8);
// The same with every "\n" made the "\r\n" that a multi-line edit control breaks lines at.
std::wstring WidenedLines(std::string_view utf8);
