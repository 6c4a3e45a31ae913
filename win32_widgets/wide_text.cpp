/*
 * Converts UTF-8 text to the UTF-16 that Windows controls take. WidenedLines also turns each line
 * feed into the carriage return and line feed pair that a multi-line edit control needs.
 */
#include "win32_widgets/wide_text.h"

#include <windows.h>

#include <algorithm>

// Two calls to MultiByteToWideChar: the first, with no buffer, only measures the output length,
// and the second writes into a string of that length.
std::wstring Widened(std::string_view utf8) {
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
        L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::wstring WidenedLines(std::string_view utf8) {
    const std::wstring wide = Widened(utf8);
    std::wstring lines;
    // Each "\n" gains one "\r", so the count of line feeds is all the extra room needed. For
    // example, "a\nb" widens to 3 characters and reserves 4, ending as L"a\r\nb".
    lines.reserve(wide.size() +
                  static_cast<std::size_t>(std::count(wide.begin(), wide.end(), L'\n')));
    for (const wchar_t c : wide) {
        if (c == L'\n')
            lines.push_back(L'\r');
        lines.push_back(c);
    }
    return lines;
}
