// A number box: an edit control with up/down arrows beside it. Its value is kept within its
// range when it is set (by the program, the arrows or the arrow keys) and when the box loses
// the focus, never while the user types; a text that is not a number reads as the minimum.
#pragma once

#include "window_logic/number_boxes.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <string>

class NumberBox {
public:
    // At `bounds` in the parent's client pixels, arrows included; `changed` runs whenever
    // the text changes, typed or set.
    NumberBox(HWND parent, int id, const RECT& bounds, HFONT font, NumberBoxRange range,
              std::function<void()> changed);
    ~NumberBox();
    NumberBox(const NumberBox&) = delete;
    NumberBox& operator=(const NumberBox&) = delete;

    HWND Edit() const { return edit_; }
    int Value() const;
    // Shows `value` within the range.
    void SetValue(std::int64_t value);
    // The hint shown as a tooltip over the box.
    void SetHint(HWND tooltip, const std::wstring& hint);

    // The parent hands on what its controls tell it. A press on the arrows (the parent
    // keeps the arrows' own position from changing when this is true):
    bool Notified(const NMHDR& notice);
    // A change of the text (EN_CHANGE) reaches the box's listener.
    void EditNotified(HWND control, WORD code);

private:
    static LRESULT CALLBACK EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                                          UINT_PTR, DWORD_PTR self);
    void StepBy(int steps);
    // Leaving the box brings a number outside the range back into it.
    void ClampOnLeaving();

    NumberBoxRange range_;
    std::function<void()> changed_;
    HWND edit_ = nullptr;
    HWND arrows_ = nullptr;
};

// The number a box's text stands for, or `minValue` for a text that is not a whole number
// (empty, a lone sign, out of the 32-bit range).
int NumberBoxValue(const std::wstring& text, int minValue);
