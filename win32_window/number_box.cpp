#include "win32_window/number_box.h"

#include "win32_window/window_text.h"

#include <commctrl.h>

#include <string>

namespace {

constexpr int ArrowsWidth = 15;

// Keystrokes that could never become part of a whole number are kept out; editing keys
// (Backspace, Ctrl+C, Ctrl+V ...) come as control characters and pass.
bool MayBePartOfNumber(WPARAM character) {
    return character < 0x20 || (character >= L'0' && character <= L'9') || character == L'-' ||
           character == L'+';
}

} // namespace

int NumberBoxValue(const std::wstring& text, int minValue) {
    std::size_t digitsFrom = 0;
    if (!text.empty() && (text[0] == L'-' || text[0] == L'+'))
        digitsFrom = 1;
    if (digitsFrom == text.size() || text.size() - digitsFrom > 10)
        return minValue;
    std::int64_t value = 0;
    for (std::size_t i = digitsFrom; i < text.size(); ++i) {
        if (text[i] < L'0' || text[i] > L'9')
            return minValue;
        value = value * 10 + (text[i] - L'0');
    }
    if (text[0] == L'-')
        value = -value;
    if (value < INT32_MIN || value > INT32_MAX)
        return minValue;
    return int(value);
}

NumberBox::NumberBox(HWND parent, int id, const RECT& bounds, HFONT font, NumberBoxRange range,
                     std::function<void()> changed)
    : range_(range) {
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const int width = int(bounds.right - bounds.left);
    const int height = int(bounds.bottom - bounds.top);
    edit_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                            WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, bounds.left,
                            bounds.top, width - ArrowsWidth, height, parent,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    arrows_ = CreateWindowExW(0, UPDOWN_CLASSW, L"", WS_CHILD | WS_VISIBLE | UDS_ARROWKEYS,
                              bounds.left + width - ArrowsWidth, bounds.top, ArrowsWidth, height,
                              parent, nullptr, instance, nullptr);
    // The arrows keep no position of their own: each press steps the box's value.
    SendMessageW(arrows_, UDM_SETRANGE32, WPARAM(-1), 1);
    SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetValue(range.startValue);
    // The start value is set before anyone listens.
    changed_ = std::move(changed);
    SetWindowSubclass(edit_, EditProcedure, 0, reinterpret_cast<DWORD_PTR>(this));
}

NumberBox::~NumberBox() {
    RemoveWindowSubclass(edit_, EditProcedure, 0);
}

int NumberBox::Value() const {
    return NumberBoxValue(WindowText(edit_), range_.minValue);
}

void NumberBox::SetValue(std::int64_t value) {
    const std::wstring text = std::to_wstring(range_.Clamp(value));
    if (text != WindowText(edit_))
        SetWindowTextW(edit_, text.c_str());
}

void NumberBox::SetHint(HWND tooltip, const std::wstring& hint) {
    TOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(edit_);
    tool.uId = reinterpret_cast<UINT_PTR>(edit_);
    tool.lpszText = const_cast<wchar_t*>(hint.c_str());
    SendMessageW(tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void NumberBox::StepBy(int steps) {
    SetValue(std::int64_t{Value()} + steps);
}

void NumberBox::ClampOnLeaving() {
    const int value = Value();
    if (range_.Clamp(value) != value)
        SetValue(value);
}

LRESULT CALLBACK NumberBox::EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR self) {
    auto* box = reinterpret_cast<NumberBox*>(self);
    switch (message) {
    case WM_CHAR:
        if (!MayBePartOfNumber(wParam))
            return 0;
        break;
    case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN) {
            box->StepBy(wParam == VK_UP ? 1 : -1);
            return 0;
        }
        break;
    case WM_KILLFOCUS: {
        // Only a move to another window of the program counts as leaving the box: the
        // window losing the activation to another program leaves the typed text alone.
        const LRESULT result = DefSubclassProc(window, message, wParam, lParam);
        const HWND next = reinterpret_cast<HWND>(wParam);
        if (next && GetWindowThreadProcessId(next, nullptr) == GetCurrentThreadId())
            box->ClampOnLeaving();
        return result;
    }
    }
    return DefSubclassProc(window, message, wParam, lParam);
}

bool NumberBox::Notified(const NMHDR& notice) {
    if (notice.hwndFrom != arrows_ || notice.code != UINT(UDN_DELTAPOS))
        return false;
    StepBy(reinterpret_cast<const NMUPDOWN&>(notice).iDelta > 0 ? 1 : -1);
    return true;
}

void NumberBox::EditNotified(HWND control, WORD code) {
    if (control == edit_ && code == EN_CHANGE && changed_)
        changed_();
}
