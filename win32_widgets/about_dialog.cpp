/*
 * Runs a modal dialog from an empty in-memory template through DialogBoxIndirectParamW, passing a
 * stack AboutState in lParam. WM_INITDIALOG stores that state in DWLP_USER, sets the caption,
 * sizes and centres the dialog, and creates the notice, link and button at fixed pixel places. The
 * procedure then draws the link in blue with a hand cursor, opens the web address on a click, and
 * ends the dialog on IDOK or IDCANCEL. The state's font is deleted once ShowAboutDialog returns,
 * after the dialog has been destroyed.
 */
#include "win32_widgets/about_dialog.h"

#include "system/windows/wide_text.h"
#include "win32_widgets/edit_text.h"
#include "window_logic/about_texts.h"

#include <shellapi.h>

#include <algorithm>

namespace {

// Every place is in client pixels at 96 dpi, inside the dialog's inner border.
constexpr int BorderWidth = 4;
constexpr SIZE ClientSize{131, 91};
constexpr RECT NoticeBand{0, 0, 131, 39};
constexpr RECT LinkPlace{13, 42, 13 + 106, 42 + 13};
// 33 + 65 + 33 = 131, so the button sits centred across the client width.
constexpr RECT ButtonPlace{33, 62, 33 + 65, 62 + 25};
constexpr DWORD DialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD DialogExStyle = WS_EX_DLGMODALFRAME;

// The dialog's font, "Tahoma" 11 pixels high, Turkish, and what its link needs.
struct AboutState {
    // A negative height asks for a character height of 11 pixels rather than a cell height.
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, TURKISH_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_SWISS, L"Tahoma");
    HWND link = nullptr;
    ~AboutState() { DeleteObject(font); }
};

// An empty template: the dialog manager gives the modal loop, Esc and Enter; the controls
// are made at their pixels when the dialog starts, not in dialog units.
struct alignas(DWORD) EmptyTemplate {
    // No controls and a zero size: PlaceCentredOnDesktop gives the real size once the dialog
    // starts.
    DLGTEMPLATE dialog{DialogStyle, DialogExStyle, 0, 0, 0, 0, 0};
    // Zero words mean no menu, the default dialog class and an empty title; alignas(DWORD) keeps
    // the template DWORD-aligned as the dialog manager requires.
    WORD menu = 0, windowClass = 0, title = 0;
};

HWND MakeControl(HWND dialog, const wchar_t* windowClass, const std::wstring& text, DWORD style,
                 RECT place, int id, HFONT font) {
    // Every place is shifted by BorderWidth, so the RECT constants count from inside the border.
    HWND control = CreateWindowExW(
        0, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | style, BorderWidth + place.left,
        BorderWidth + place.top, place.right - place.left, place.bottom - place.top, dialog,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

// The notice's lines are centred in their band both ways: a static control centres only
// across, so it gets the lines' own height, in the middle of the band.
RECT CentredInBand(HWND dialog, const std::wstring& text, HFONT font) {
    // With the band's width fixed, DT_CALCRECT sets only the bottom, to the height the lines take.
    RECT measured{0, 0, NoticeBand.right - NoticeBand.left, 0};
    HDC context = GetDC(dialog);
    const HGDIOBJ previous = SelectObject(context, font);
    DrawTextW(context, text.c_str(), -1, &measured, DT_CALCRECT | DT_CENTER | DT_NOPREFIX);
    SelectObject(context, previous);
    ReleaseDC(dialog, context);
    const LONG height = std::min(measured.bottom, NoticeBand.bottom - NoticeBand.top);
    const LONG top = NoticeBand.top + (NoticeBand.bottom - NoticeBand.top - height) / 2;
    return RECT{NoticeBand.left, top, NoticeBand.right, top + height};
}

void PlaceCentredOnDesktop(HWND dialog) {
    // The client plus a border on each side, 139 by 99, grown by AdjustWindowRectEx to the outer
    // frame with its caption.
    RECT frame{0, 0, ClientSize.cx + 2 * BorderWidth, ClientSize.cy + 2 * BorderWidth};
    AdjustWindowRectEx(&frame, DialogStyle, FALSE, DialogExStyle);
    RECT desktop{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
    const LONG width = frame.right - frame.left, height = frame.bottom - frame.top;
    // Centred on the work area, so a taskbar is not covered.
    SetWindowPos(dialog, nullptr, desktop.left + (desktop.right - desktop.left - width) / 2,
                 desktop.top + (desktop.bottom - desktop.top - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void Start(HWND dialog, AboutState& state) {
    // Stored first: messages handled before this read a null state, which AboutProcedure checks.
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
    SetWindowTextW(dialog, WideText(AboutTexts::Caption).c_str());
    PlaceCentredOnDesktop(dialog);
    // The notice may hold "\n" breaks; the static control needs them as "\r\n".
    const std::wstring notice = EditControlText(AboutTexts::Notice);
    MakeControl(dialog, L"STATIC", notice, SS_CENTER | SS_NOPREFIX,
                CentredInBand(dialog, notice, state.font), AboutNoticeId, state.font);
    // SS_NOTIFY makes the static send the STN_CLICKED that opens the address.
    state.link =
        MakeControl(dialog, L"STATIC", WideText(AboutTexts::ShownAddress()),
                    SS_CENTER | SS_NOPREFIX | SS_NOTIFY, LinkPlace, AboutLinkId, state.font);
    // BS_DEFPUSHBUTTON lets Enter send IDOK.
    MakeControl(dialog, L"BUTTON", WideText(AboutTexts::ButtonCaption),
                BS_DEFPUSHBUTTON | WS_TABSTOP, ButtonPlace, IDOK, state.font);
}

// The shell opens the address in the default browser; what it answers is of no use here.
void OpenWebAddress() {
    ShellExecuteW(GetDesktopWindow(), L"open", WideText(AboutTexts::WebAddress()).c_str(), nullptr,
                  nullptr, SW_SHOWNORMAL);
}

INT_PTR CALLBACK AboutProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* state = reinterpret_cast<AboutState*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        Start(dialog, *reinterpret_cast<AboutState*>(lParam));
        return TRUE;
    case WM_CTLCOLORSTATIC:
        // The returned brush fills the link's background in the dialog's own face colour; system
        // colour brushes are not to be deleted.
        if (state && reinterpret_cast<HWND>(lParam) == state->link) {
            HDC context = reinterpret_cast<HDC>(wParam);
            SetTextColor(context, RGB(0, 0, 255));
            SetBkMode(context, TRANSPARENT);
            return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_BTNFACE));
        }
        return FALSE;
    case WM_SETCURSOR:
        if (state && reinterpret_cast<HWND>(wParam) == state->link) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            // DWLP_MSGRESULT TRUE tells the system the cursor is set, so it does not reset it to
            // the arrow.
            SetWindowLongPtrW(dialog, DWLP_MSGRESULT, TRUE);
            return TRUE;
        }
        return FALSE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL: // Esc and the close button
            // The dialog's end code is the id that closed it.
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        case AboutLinkId:
            // Other notifications from the link are still answered as handled.
            if (HIWORD(wParam) == STN_CLICKED)
                OpenWebAddress();
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

} // namespace

void ShowAboutDialog(HWND owner) {
    // The state outlives the dialog, since DialogBoxIndirectParamW returns only after the dialog
    // is gone.
    AboutState state;
    const EmptyTemplate emptyTemplate;
    DialogBoxIndirectParamW(GetModuleHandleW(nullptr), &emptyTemplate.dialog, owner, AboutProcedure,
                            reinterpret_cast<LPARAM>(&state));
}
