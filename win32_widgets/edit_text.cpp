/*
 * Converts UTF-8 to UTF-16 and puts "\r" before each "\n"; reserving one slot per break lets the
 * single pass grow without reallocating.
 */
#include "win32_widgets/edit_text.h"

#include "system/windows/wide_text.h"

#include <algorithm>

std::wstring EditControlText(std::string_view utf8) {
    const std::wstring wide = WideText(utf8);
    std::wstring lines;
    lines.reserve(wide.size() +
                  static_cast<std::size_t>(std::count(wide.begin(), wide.end(), L'\n')));
    for (const wchar_t c : wide) {
        if (c == L'\n')
            lines.push_back(L'\r');
        lines.push_back(c);
    }
    return lines;
}
