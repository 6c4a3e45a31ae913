#include "win32_widgets/list_cut.h"

#include <string>

namespace {
constexpr std::wstring_view LineBreak = L"\r\n";
}

ListCut CutSelectionAndLine(std::wstring_view text, std::size_t selectionStart,
                            std::size_t selectionEnd) {
    const std::size_t caret = selectionStart;
    const std::size_t selected = selectionEnd - selectionStart;
    // The text as the selection's removal leaves it, in which the caret's line is found.
    std::wstring afterCut;
    afterCut.reserve(text.size() - selected);
    afterCut.append(text.substr(0, selectionStart)).append(text.substr(selectionEnd));
    const std::wstring_view rest = afterCut;

    const std::size_t lineStart = caret == 0 ? 0 : [&] {
        const std::size_t found = rest.rfind(LineBreak, caret - 1);
        return found == std::wstring_view::npos ? 0 : found + LineBreak.size();
    }();
    const std::size_t breakAfter = rest.find(LineBreak, caret);
    const bool lastLine = breakAfter == std::wstring_view::npos;
    const std::size_t lineEnd = lastLine ? rest.size() : breakAfter;

    ListCut cut;
    if (lastLine && lineStart == 0) {
        // The only line: emptied (if it is already empty, nothing happens).
        cut.to = rest.size();
    } else if (!lastLine) {
        cut.from = cut.caretAfter = lineStart;
        cut.to = lineEnd + LineBreak.size();
    } else {
        // The last line goes with the break before it; the caret to the new last line.
        cut.from = lineStart - LineBreak.size();
        cut.to = lineEnd;
        const std::size_t previousBreak =
            cut.from == 0 ? std::wstring_view::npos : rest.rfind(LineBreak, cut.from - 1);
        if (previousBreak != std::wstring_view::npos)
            cut.caretAfter = previousBreak + LineBreak.size();
    }
    // The line's run holds the caret, where the selection was: with it, one run of the text.
    cut.to += selected;
    return cut;
}
