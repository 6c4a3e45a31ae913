// What a cut in the number list removes: the selection and then the line that holds the caret,
// found on the text of a multi-line edit control (lines end in "\r\n"). The two removals always
// make one run of the text, so one replacement does both and one undo step restores both.
#pragma once

#include <cstddef>
#include <string_view>

struct ListCut {
    std::size_t from = 0; // the run removed, [from, to)
    std::size_t to = 0;
    std::size_t caretAfter = 0; // where the caret goes, in the text after the removal
};

// `selectionStart` to `selectionEnd` is the selection (equal: none, the caret there).
// The caret's line, after the selection has gone: a single empty line stays, a single
// non-empty line is emptied, the last line goes with the line break before it; the caret
// goes to the start of the same line number, or of the new last line.
ListCut CutSelectionAndLine(std::wstring_view text, std::size_t selectionStart,
                            std::size_t selectionEnd);
