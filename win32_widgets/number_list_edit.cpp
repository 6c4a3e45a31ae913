#include "win32_widgets/number_list_edit.h"

#include "win32_widgets/edit_text.h"
#include "win32_widgets/list_cut.h"

#include <commctrl.h>

namespace {

constexpr UINT_PTR SubclassId = 1;

std::wstring WholeText(HWND edit) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return text;
}

void Select(HWND edit, std::size_t start, std::size_t end) {
    SendMessageW(edit, EM_SETSEL, start, static_cast<LPARAM>(end));
}

bool Held(int virtualKey) {
    return GetKeyState(virtualKey) < 0;
}

} // namespace

NumberListEdit::NumberListEdit(HWND parent, int id, const RECT& bounds, HFONT font)
    : handle_(CreateWindowExW(
          WS_EX_CLIENTEDGE, L"EDIT", L"",
          WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE |
              ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | ES_NOHIDESEL,
          bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr)) {
    // Without this a multi-line edit control takes about 30,000 characters; a list takes
    // millions.
    SendMessageW(handle_, EM_SETLIMITTEXT, 0, 0);
    SendMessageW(handle_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetWindowSubclass(handle_, Subclassed, SubclassId, reinterpret_cast<DWORD_PTR>(this));
}

NumberListEdit::~NumberListEdit() {
    if (handle_) {
        RemoveWindowSubclass(handle_, Subclassed, SubclassId);
        DestroyWindow(handle_);
    }
}

void NumberListEdit::SetListText(std::string_view utf8) {
    // One WM_SETTEXT: the control lays its lines out once, and empties its undo.
    SetWindowTextW(handle_, EditControlText(utf8).c_str());
    Select(handle_, 0, 0);
    SendMessageW(handle_, EM_SCROLLCARET, 0, 0);
}

void NumberListEdit::FocusList() {
    SetFocus(handle_);
}

void NumberListEdit::SetBusy(bool busy) {
    if (busy == busy_)
        return;
    busy_ = busy;
    // SetCursor shows at once; WM_SETCURSOR keeps it while the pointer is over the list.
    if (busy)
        cursorBeforeBusy_ = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    else
        SetCursor(cursorBeforeBusy_);
}

LRESULT CALLBACK NumberListEdit::Subclassed(HWND handle, UINT message, WPARAM wParam, LPARAM lParam,
                                            UINT_PTR, DWORD_PTR self) {
    if (message == WM_NCDESTROY) {
        RemoveWindowSubclass(handle, Subclassed, SubclassId);
        reinterpret_cast<NumberListEdit*>(self)->handle_ = nullptr;
        return DefSubclassProc(handle, message, wParam, lParam);
    }
    return reinterpret_cast<NumberListEdit*>(self)->Message(message, wParam, lParam);
}

LRESULT NumberListEdit::Message(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CUT: // Ctrl+X comes as this too
        CutWithLine();
        return 0;
    case WM_KEYDOWN:
        // The control's own Shift+Del cuts only a selection, and without one deletes a character.
        if (wParam == VK_DELETE && Held(VK_SHIFT) && !Held(VK_CONTROL)) {
            CutWithLine();
            return 0;
        }
        break;
    case WM_UNDO:
    case EM_UNDO: // Ctrl+Z comes as WM_UNDO
        if (CutIsLastChange()) {
            UndoCut();
            return TRUE;
        }
        lastCut_.reset();
        break;
    case EM_CANUNDO:
        if (CutIsLastChange())
            return TRUE;
        break;
    case WM_SETTEXT:
    case EM_EMPTYUNDOBUFFER:
        lastCut_.reset();
        break;
    case WM_SETCURSOR:
        if (busy_) {
            SetCursor(LoadCursorW(nullptr, IDC_WAIT));
            return TRUE;
        }
        break;
    default:
        break;
    }
    return DefSubclassProc(handle_, message, wParam, lParam);
}

void NumberListEdit::CutWithLine() {
    if (GetWindowLongW(handle_, GWL_STYLE) & ES_READONLY)
        return;
    DWORD selectionStart = 0, selectionEnd = 0;
    SendMessageW(handle_, EM_GETSEL, reinterpret_cast<WPARAM>(&selectionStart),
                 reinterpret_cast<LPARAM>(&selectionEnd));
    // The selection goes to the clipboard; with none the clipboard keeps what it holds.
    if (selectionStart != selectionEnd)
        DefSubclassProc(handle_, WM_COPY, 0, 0);
    const std::wstring text = WholeText(handle_);
    const ListCut cut = CutSelectionAndLine(text, selectionStart, selectionEnd);
    if (cut.from == cut.to)
        return; // a single empty line: nothing to cut, nothing to undo
    lastCut_ =
        CutStep{cut.from, text.substr(cut.from, cut.to - cut.from), selectionStart, selectionEnd};
    ReplaceRun(cut.from, cut.to, {});
    Select(handle_, cut.caretAfter, cut.caretAfter);
    SendMessageW(handle_, EM_SCROLLCARET, 0, 0);
}

bool NumberListEdit::CutIsLastChange() const {
    return lastCut_ && !DefSubclassProc(handle_, EM_CANUNDO, 0, 0);
}

void NumberListEdit::UndoCut() {
    const CutStep step = std::move(*lastCut_);
    lastCut_.reset();
    ReplaceRun(step.at, step.at, step.removed);
    Select(handle_, step.selectionStart, step.selectionEnd);
    SendMessageW(handle_, EM_SCROLLCARET, 0, 0);
}

void NumberListEdit::ReplaceRun(std::size_t from, std::size_t to, const std::wstring& with) {
    Select(handle_, from, to);
    // Not undoable by the control, whose undo is emptied: the cut's own step stands for it.
    DefSubclassProc(handle_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(with.c_str()));
    DefSubclassProc(handle_, EM_EMPTYUNDOBUFFER, 0, 0);
}

HFONT NumberListFont() {
    return CreateFontW(-13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       FIXED_PITCH | FF_MODERN, L"Courier New");
}
