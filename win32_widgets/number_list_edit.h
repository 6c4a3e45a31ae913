// The number list's editor on Windows: a multi-line edit control whose cut (Ctrl+X, Shift+Del)
// also removes the line that holds the caret, so that each cut hands out one line of the list,
// and whose Ctrl+Z then restores both in one step.
#pragma once

#include "window_logic/number_list_fill.h"

#include <windows.h>

#include <cstddef>
#include <optional>
#include <string>

class NumberListEdit final : public NumberListEditor {
public:
    // A child control of `parent` with the control id, at `bounds` (client pixels), in `font`
    // (the list's is NumberListFont()), which the caller keeps while the control lives. The
    // control goes with this object, or earlier with its parent.
    NumberListEdit(HWND parent, int id, const RECT& bounds, HFONT font);
    ~NumberListEdit() override;
    NumberListEdit(const NumberListEdit&) = delete;
    NumberListEdit& operator=(const NumberListEdit&) = delete;

    HWND Handle() const { return handle_; }

    void SetListText(std::string_view utf8) override;
    void FocusList() override;
    void SetBusy(bool busy) override;

private:
    // The one step that undoes a cut: the run it removed, where, and the selection before it.
    struct CutStep {
        std::size_t at;
        std::wstring removed;
        DWORD selectionStart, selectionEnd;
    };

    static LRESULT CALLBACK Subclassed(HWND handle, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR self);
    LRESULT Message(UINT message, WPARAM wParam, LPARAM lParam);
    void CutWithLine();
    // True while the last change was a cut: the control has had nothing of its own to undo since.
    bool CutIsLastChange() const;
    void UndoCut();
    void ReplaceRun(std::size_t from, std::size_t to, const std::wstring& with);

    HWND handle_;
    std::optional<CutStep> lastCut_;
    bool busy_ = false;
    HCURSOR cursorBeforeBusy_ = nullptr;
};

// The list's font, "Courier New" 13 pixels high; the caller deletes it with DeleteObject.
HFONT NumberListFont();
