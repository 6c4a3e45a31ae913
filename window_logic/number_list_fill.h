// actWriteExecute's work: fill the number list editor from the panel's pattern and numbers.
// The editor is whatever shows the list; the fill talks to it through NumberListEditor.
#pragma once

#include <chrono>
#include <cstdint>
#include <string_view>

class NumberListEditor {
public:
    virtual ~NumberListEditor() = default;
    // Replaces the editor's whole text with `utf8` (lines joined by "\n"), in one piece; not
    // undoable, and the undo history is emptied. The caret goes to the start.
    virtual void SetListText(std::string_view utf8) = 0;
    // Gives the editor the keyboard focus.
    virtual void FocusList() = 0;
    // Shows the busy cursor (true) or takes it away (false); the display must show it at
    // once, although the user-interface thread is busy until the fill is done.
    virtual void SetBusy(bool busy) = 0;
};

// Clears the editor; unless `step` is 0, builds the list (see number_list.h) and hands it to
// the editor in one piece, then gives it the focus. A failure (bad pattern, a bound passed,
// "Integer overflow") raises Exception and leaves the editor empty and the focus where it
// was. A fill that takes longer than `busyAfter` shows the busy cursor until it is done.
void FillNumberList(NumberListEditor& editor, std::string_view pattern, std::int32_t start,
                    std::int32_t step, std::int32_t stop,
                    std::chrono::milliseconds busyAfter = std::chrono::milliseconds(500));
