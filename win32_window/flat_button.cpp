/*
 * Draws the window's windowless flat buttons and finds each caption's Alt letter. The window
 * chooses the look, and the painter adds an edge, offsets the text when sunken, and engraves
 * disabled captions.
 */
#include "win32_window/flat_button.h"

#include <cwctype>

void PaintFlatButton(HDC dc, const FlatButton& button, FlatButtonLook look) {
    RECT bounds = button.bounds;
    // Disabled buttons never get an edge, whatever the look.
    if (button.enabled && look != FlatButtonLook::Flat)
        DrawEdge(dc, &bounds, look == FlatButtonLook::Raised ? BDR_RAISEDINNER : BDR_SUNKENOUTER,
                 BF_RECT);
    RECT text = bounds;
    // A one-pixel shift makes the press visible.
    if (look == FlatButtonLook::Sunken)
        OffsetRect(&text, 1, 1);
    SetBkMode(dc, TRANSPARENT);
    const UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (button.enabled) {
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawTextW(dc, button.caption.c_str(), -1, &text, format);
        return;
    }
    // Engraved: a light copy one pixel down and right under the grey text.
    RECT light = text;
    OffsetRect(&light, 1, 1);
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    DrawTextW(dc, button.caption.c_str(), -1, &light, format);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    DrawTextW(dc, button.caption.c_str(), -1, &text, format);
}

wchar_t Mnemonic(const std::wstring& caption) {
    // Only the first "&" counts: "Kay&det" gives 'D', and a trailing "&" gives 0.
    const std::size_t mark = caption.find(L'&');
    if (mark == std::wstring::npos || mark + 1 >= caption.size())
        return 0;
    return wchar_t(std::towupper(caption[mark + 1]));
}
