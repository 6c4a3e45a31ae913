/*
 * Builds and runs the program's main window on Windows. Create registers the class, makes the
 * folded, hidden window and then its controls, and Show centres it and gives it the keyboard;
 * FilterMessage is meant to see each queued message before it is dispatched. WindowProcedure finds
 * the BelvoWindow through the pointer stored at WM_NCCREATE and hands every later message to
 * HandleMessage. The labels and flat buttons have no windows of their own and are painted here,
 * with hot_ and pressed_ pointing into buttons_ to choose each button's look; the number boxes,
 * pattern edit and memo are child controls. User actions go out through WindowActions, each
 * followed by ShowKeptFailure so that any failure the action kept is shown at once.
 */
#include "win32_window/belvo_window.h"

#include "system/windows/wide_text.h"
#include "win32_widgets/about_dialog.h"
#include "win32_widgets/number_list_edit.h"
#include "win32_window/error_box.h"
#include "win32_window/file_dialog.h"
#include "win32_window/flat_button.h"
#include "win32_window/number_box.h"
#include "win32_window/window_text.h"
#include "window_logic/number_boxes.h"

#include <windows.h>
#include <windowsx.h>

#include <commctrl.h>

#include <array>
#include <cwctype>

namespace {

// The client area's width, its height while folded, and the panel's height below it, in
// pixels at 96 dpi, as every control's place below.
constexpr int ClientWidth = 139;
constexpr int FoldedHeight = 97;
constexpr int PanelHeight = 105;
// The panel's top left corner in the window.
constexpr int PanelLeft = 0;
// The panel starts just below the folded client area, so adding PanelHeight shows it and removing
// it hides it: 97 + 105 = 202 pixels when expanded.
constexpr int PanelTop = FoldedHeight;

// Used as the class's background brush, so erasing paints it, and the labels and flat buttons are
// drawn on it with a transparent background.
constexpr COLORREF WindowColour = RGB(0xC0, 0xDC, 0xC0);
constexpr DWORD WindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
// WS_EX_CONTROLPARENT lets dialog-style keyboard navigation reach controls that sit inside child
// windows.
constexpr DWORD WindowExStyle = WS_EX_DLGMODALFRAME | WS_EX_TOPMOST | WS_EX_CONTROLPARENT;
constexpr wchar_t WindowClass[] = L"TbvMainForm";

// The controls that take the focus, in the order Tab goes through them: the boxes of the
// window, then in the panel edPattern, Memo, spStop, then spIncrement and spStart.
enum ControlId : int {
    // The ids rise by one from 101 in the same order as the tab chain.
    IdSpeed = 101, // SpinEdit1
    IdRepeat,      // SpinEdit
    IdPattern,     // edPattern
    IdMemo,        // Memo
    IdStop,        // spStop
    IdIncrement,   // spIncrement
    IdStart,       // spStart
};

// Starts at 1 because TrackPopupMenu with TPM_RETURNCMD returns 0 when nothing is chosen.
enum MenuId : UINT { MenuAbout = 1, MenuExpand, MenuExit };

// Turns a position and size into a RECT whose right and bottom are exclusive: Place(6, 55, 65, 21)
// gives {6, 55, 71, 76}.
RECT Place(int left, int top, int width, int height) {
    return RECT{left, top, left + width, top + height};
}
// Offsets by the panel's corner, so InPanel(79, 5, 53, 20) lands at top 97 + 5 = 102.
RECT InPanel(int left, int top, int width, int height) {
    return Place(PanelLeft + left, PanelTop + top, width, height);
}

// Static text that Paint draws itself rather than a control window.
struct Label {
    RECT bounds;
    const wchar_t* caption;
};
const std::array<Label, 2> Labels{{
    {Place(6, 55, 65, 21), L"Hız Çarpanı %"}, // Label1
    {Place(6, 77, 49, 21), L"Yineleme :"},    // L1
}};

// PtInRect counts the left and top edges as inside and the right and bottom edges as outside.
bool Contains(const RECT& bounds, int x, int y) {
    return PtInRect(&bounds, POINT{x, y}) != FALSE;
}

bool KeyHeld(int key) {
    // The high bit of GetKeyState makes the SHORT negative while the key is down. It gives the
    // key's state as of the message being handled, not the hardware's state now.
    return GetKeyState(key) < 0;
}

LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // The pointer passed as CreateWindowExW's last argument is stored at WM_NCCREATE. Messages
    // that arrive before it, or after the destructor clears it, find no object and get the default
    // handling.
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* self = reinterpret_cast<BelvoWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->HandleMessage(window, message, wParam, lParam);
}

void RegisterWindowClass(HINSTANCE instance) {
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProcedure;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512)); // IDC_ARROW
    windowClass.hbrBackground = CreateSolidBrush(WindowColour);
    windowClass.lpszClassName = WindowClass;
    RegisterClassExW(&windowClass);
}

// The window's outer size for a client area of `width` × `height`.
SIZE OuterSize(int width, int height) {
    RECT bounds{0, 0, width, height};
    // Grows the rectangle by the caption and frame that these styles add; FALSE because the window
    // has no menu bar.
    AdjustWindowRectEx(&bounds, WindowStyle, FALSE, WindowExStyle);
    return SIZE{bounds.right - bounds.left, bounds.bottom - bounds.top};
}

} // namespace

BelvoWindow::BelvoWindow() = default;

BelvoWindow::~BelvoWindow() {
    if (window_) {
        // The pointer is cleared before DestroyWindow, so the messages that destroying the window
        // sends never reach this half-destroyed object, and WindowClosed is not called from here.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
    }
    // The fonts are deleted only after the window and its controls, which still use them until
    // then, are gone.
    DeleteObject(font_);
    DeleteObject(listFont_);
}

void BelvoWindow::Create(WindowActions& actions) {
    // Set first, because HandleMessage can call into actions_ once the window exists.
    actions_ = &actions;
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // Up-down and tooltip classes must be registered before CreateControls makes those controls.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_UPDOWN_CLASS | ICC_BAR_CLASSES};
    InitCommonControlsEx(&controls);
    RegisterWindowClass(instance);
    // Pixel heights, as drawn at 96 dpi whatever the screen's density.
    font_ = CreateFontW(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                        OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                        DEFAULT_PITCH | FF_DONTCARE, L"MS Sans Serif");
    listFont_ = NumberListFont();
    const SIZE size = OuterSize(ClientWidth, FoldedHeight);
    // No WS_VISIBLE, so the window stays hidden until Show. Passing this lets WindowProcedure
    // store it, and HandleMessage sets window_ at WM_NCCREATE, so window_ is valid even while this
    // call is still running.
    window_ = CreateWindowExW(WindowExStyle, WindowClass, L"", WindowStyle, CW_USEDEFAULT,
                              CW_USEDEFAULT, size.cx, size.cy, nullptr, nullptr, instance, this);
    CreateControls();
}

void BelvoWindow::CreateControls() {
    // The first five entries must follow WindowButton's order for EnableButton, and the vector
    // must never be resized afterwards because hot_ and pressed_ point into it.
    buttons_ = {
        {Place(1, 2, 45, 22), L"&Kayıt ...", WindowCommand::Record},           // BTNKayit
        {Place(47, 2, 45, 22), L"D&urdur", WindowCommand::Stop},               // BTNDurdur
        {Place(93, 2, 45, 22), L"Kay&det", WindowCommand::Save},               // BTNKaydet
        {Place(1, 26, 80, 22), L"Çalıştır . . . (F9)  ", WindowCommand::Play}, // BTNCalis
        {Place(93, 26, 45, 22), L"&Yükle", WindowCommand::Load},               // BTNYukle
        {InPanel(79, 5, 53, 20), L"Tamam", WindowCommand::WriteNumberList},    // B0
    };
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    // Owned by the main window, so it is destroyed with it. TTS_ALWAYSTIP shows hints even while
    // the window is inactive.
    tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window_,
                               nullptr, instance, nullptr);
    // Stores each box at the index of its WindowBox kind; `changed` is optional and only the speed
    // box passes one.
    auto makeBox = [this](WindowBox kind, int id, const RECT& bounds, NumberBoxRange range,
                          std::function<void()> changed = {}) {
        boxes_[std::size_t(kind)] =
            std::make_unique<NumberBox>(window_, id, bounds, font_, range, std::move(changed));
    };
    // Made in the order Tab takes them.
    makeBox(WindowBox::Speed, IdSpeed, Place(79, 50, 60, 21), SpeedBoxRange,
            [this] { Run(WindowCommand::SpeedChanged); });
    makeBox(WindowBox::Repeat, IdRepeat, Place(79, 75, 60, 21), RepeatBoxRange);
    // Made between the repeat box and the memo, because creation order is the order Tab follows.
    // It starts with the text "%d".
    edPattern_ = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"%d",
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, PanelLeft + 3,
                                 PanelTop + 5, 72, 21, window_,
                                 reinterpret_cast<HMENU>(INT_PTR{IdPattern}), instance, nullptr);
    // FALSE skips a redraw, since nothing is shown yet.
    SendMessageW(edPattern_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
    memo_ = std::make_unique<NumberListEdit>(window_, IdMemo, InPanel(3, 52, 133, 50), listFont_);
    makeBox(WindowBox::Stop, IdStop, InPanel(3, 28, 42, 21), NumberListBoxRange);
    // Place top 125 equals the panel's 97 + 28, so these two boxes share a row with the stop box.
    makeBox(WindowBox::Increment, IdIncrement, Place(49, 125, 42, 21), NumberListBoxRange);
    makeBox(WindowBox::Start, IdStart, Place(94, 125, 42, 21), NumberListBoxRange);
    // Needs tooltip_ to exist already.
    Box(WindowBox::Stop).SetHint(tooltip_, L"Bitiş Sayısı");
    Box(WindowBox::Increment).SetHint(tooltip_, L"Artış Miktarı");
    Box(WindowBox::Start).SetHint(tooltip_, L"Başlangıç Sayısı");
}

void BelvoWindow::Show() {
    RECT screen{};
    // The work area leaves out the taskbar. For example, a work area 1920 wide and a window 160
    // wide put the left edge at 880.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &screen, 0);
    RECT bounds{};
    GetWindowRect(window_, &bounds);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    SetWindowPos(window_, HWND_TOPMOST, screen.left + (screen.right - screen.left - width) / 2,
                 screen.top + (screen.bottom - screen.top - height) / 2, 0, 0,
                 SWP_NOSIZE | SWP_SHOWWINDOW);
    SetForegroundWindow(window_);
    // The first box of the tab order has the keyboard, its number selected.
    const HWND first = Box(WindowBox::Speed).Edit();
    SetFocus(first);
    // Selecting 0 to -1 selects the whole text, so typing replaces the number.
    SendMessageW(first, EM_SETSEL, 0, -1);
}

bool BelvoWindow::FilterMessage(MSG& message) {
    // IsChild also accepts deeper descendants, such as the parts of a number box; messages for
    // other windows are left alone.
    if (!window_ || (message.hwnd != window_ && !IsChild(window_, message.hwnd)))
        return false;
    const bool ctrl = KeyHeld(VK_CONTROL);
    const bool shift = KeyHeld(VK_SHIFT);
    const bool alt = KeyHeld(VK_MENU);
    if (message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN) {
        // The actions' shortcuts, from whichever control has the keyboard.
        if (message.wParam == VK_F9 && !ctrl && !shift && !alt) {
            Run(WindowCommand::Play);
            return true;
        }
        if (message.wParam == VK_RETURN && ctrl && !shift && !alt) {
            Run(WindowCommand::WriteNumberList);
            return true;
        }
    }
    if (message.message == WM_SYSCHAR) {
        // Alt plus a letter: the first enabled button whose upper-cased mnemonic matches runs. A
        // caption without "&" yields 0 and never matches.
        for (const FlatButton& button : buttons_) {
            if (button.enabled &&
                Mnemonic(button.caption) == wchar_t(towupper(wint_t(message.wParam)))) {
                Run(button.command);
                return true;
            }
        }
    }
    // When it returns nonzero the message has already been translated and dispatched, so the
    // caller must not dispatch it again.
    return IsDialogMessageW(window_, &message) != FALSE;
}

void BelvoWindow::ShowError(const std::string& text) {
    ShowErrorBox(window_, text);
}

void BelvoWindow::ShowNotice(const std::string& text) {
    ShowNoticeBox(window_, text);
}

void BelvoWindow::SetCaption(const std::string& caption) {
    SetWindowTextW(window_, WideText(caption).c_str());
}

void BelvoWindow::EnableButton(WindowButton button, bool enabled) {
    // The first five buttons are the recorder's, in WindowButton's order.
    FlatButton& flat = buttons_[std::size_t(button)];
    // Skips the repaint when nothing changes.
    if (flat.enabled == enabled)
        return;
    flat.enabled = enabled;
    // A button disabled while held loses its press, so it is no longer drawn sunken.
    if (pressed_ == &flat)
        pressed_ = nullptr;
    Repaint(flat);
}

int BelvoWindow::BoxValue(WindowBox box) const {
    return Box(box).Value();
}

void BelvoWindow::SetBoxValue(WindowBox box, int value) {
    Box(box).SetValue(value);
}

std::string BelvoWindow::PatternText() const {
    return Utf8Text(WindowText(edPattern_));
}

NumberListEditor& BelvoWindow::NumberList() {
    return *memo_;
}

std::optional<std::string> BelvoWindow::AskFileName(WindowFileDialog dialog,
                                                    const std::string& startName) {
    return RunFileDialog(window_, dialog, startName);
}

void BelvoWindow::ShowPanel(bool shown) {
    RECT client{};
    GetClientRect(window_, &client);
    // Adds or removes one panel height from the current client height: folded 97 becomes 202, and
    // expanded 202 becomes 97.
    const int height = client.bottom + (shown ? PanelHeight : -PanelHeight);
    const SIZE size = OuterSize(ClientWidth, height);
    SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Folding leaves the panel's controls outside the window, but not out of the keyboard's
    // reach: the focus moves on to the first control still in sight.
    const HWND focused = GetFocus();
    // Nothing to move when no control of this window has the focus or the focused one is still
    // wholly visible.
    if (!focused || !IsChild(window_, focused) || IsInClientArea(focused))
        return;
    // The first fully visible control in tab order takes the focus, with its text selected.
    for (const HWND control : TabChain()) {
        if (IsInClientArea(control)) {
            SetFocus(control);
            SendMessageW(control, EM_SETSEL, 0, -1);
            return;
        }
    }
}

std::array<HWND, 7> BelvoWindow::TabChain() const {
    // Must match the creation order in CreateControls.
    return {Box(WindowBox::Speed).Edit(),
            Box(WindowBox::Repeat).Edit(),
            edPattern_,
            memo_->Handle(),
            Box(WindowBox::Stop).Edit(),
            Box(WindowBox::Increment).Edit(),
            Box(WindowBox::Start).Edit()};
}

bool BelvoWindow::IsInClientArea(HWND control) const {
    RECT client{};
    GetClientRect(window_, &client);
    RECT bounds{};
    GetWindowRect(control, &bounds);
    // Converts the control's screen rectangle into the client coordinates that GetClientRect uses.
    MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&bounds), 2);
    RECT both{};
    IntersectRect(&both, &client, &bounds);
    // Wholly inside only when the intersection equals the control's rectangle. For example, the
    // stop box spans y 125 to 146 while a folded client area ends at 97, so the intersection is
    // empty and the result is false; a partly visible control is also false.
    return EqualRect(&both, &bounds) != FALSE;
}

NumberBox& BelvoWindow::Box(WindowBox box) const {
    return *boxes_[std::size_t(box)];
}

void BelvoWindow::Run(WindowCommand command) {
    // The command runs first, and any failure it kept is shown only after it returns.
    actions_->Run(command);
    actions_->ShowKeptFailure();
}

void BelvoWindow::ShowAbout() {
    ShowAboutDialog(window_);
}

std::intptr_t BelvoWindow::HandleMessage(HWND window, unsigned message, std::uintptr_t wParam,
                                         std::intptr_t lParam) {
    switch (message) {
    // Breaks to DefWindowProcW, whose result lets creation go on.
    case WM_NCCREATE:
        window_ = window;
        break;
    case WM_PAINT:
        Paint();
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
        // A right press is passed on as well, with leftButton false.
        MouseDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), message == WM_LBUTTONDOWN,
                  (wParam & MK_CONTROL) != 0);
        return 0;
    case WM_LBUTTONUP:
        MouseUp(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_MOUSEMOVE:
        MouseMove(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    case WM_MOUSELEAVE:
        // TrackMouseEvent asks for this message once, when the mouse leaves the window; the hot
        // button is cleared and drawn flat.
        if (hot_) {
            FlatButton* left = hot_;
            hot_ = nullptr;
            Repaint(*left);
        }
        return 0;
    case WM_CAPTURECHANGED:
        // Capture ends here whether through MouseUp's ReleaseCapture or through another window
        // taking it, so the press is dropped and the button is redrawn.
        if (pressed_) {
            FlatButton* released = pressed_;
            pressed_ = nullptr;
            Repaint(*released);
        }
        return 0;
    case WM_CONTEXTMENU:
        // Both coordinates are -1 when the menu is asked for from the keyboard.
        ShowPopupMenu(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return 0;
    // The boxes made so far.
    case WM_COMMAND:
        // Each box gets every notification and picks out its own by control handle. Slots are
        // still empty while CreateControls is running, because the controls made first already
        // send notifications.
        for (const std::unique_ptr<NumberBox>& box : boxes_) {
            if (box)
                box->EditNotified(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
        }
        return 0;
    case WM_NOTIFY:
        for (const std::unique_ptr<NumberBox>& box : boxes_) {
            // The first box that claims the notification answers TRUE; unclaimed ones answer 0.
            if (box && box->Notified(*reinterpret_cast<const NMHDR*>(lParam)))
                return TRUE;
        }
        return 0;
    // The user logs off or the system shuts down: the process may end once this returns.
    case WM_ENDSESSION:
        // A zero wParam means the session is not ending after all.
        if (wParam)
            actions_->SessionEnding();
        return 0;
    // Reached when the window is closed or through the menu's exit item, but not from the
    // destructor, which has already cleared the pointer.
    case WM_DESTROY:
        actions_->WindowClosed();
        return 0;
    case WM_NCDESTROY:
        // Cleared so that the destructor does not destroy the window again.
        window_ = nullptr;
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void BelvoWindow::Paint() {
    PAINTSTRUCT paint{};
    const HDC dc = BeginPaint(window_, &paint);
    // The previous font is put back before EndPaint.
    const HGDIOBJ oldFont = SelectObject(dc, font_);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    for (const Label& label : Labels) {
        RECT bounds = label.bounds;
        DrawTextW(dc, label.caption, -1, &bounds, DT_LEFT | DT_TOP | DT_SINGLELINE);
    }
    for (const FlatButton& button : buttons_) {
        // Sunken only while pressed with the mouse still over it; raised when hovered with nothing
        // pressed; flat otherwise. A pressed button with the mouse moved off it is therefore drawn
        // flat.
        const FlatButtonLook look = pressed_ == &button && hot_ == &button ? FlatButtonLook::Sunken
                                    : hot_ == &button && !pressed_         ? FlatButtonLook::Raised
                                                                           : FlatButtonLook::Flat;
        PaintFlatButton(dc, button, look);
    }
    SelectObject(dc, oldFont);
    EndPaint(window_, &paint);
}

void BelvoWindow::Repaint(const FlatButton& button) {
    // Erases too, so the background brush wipes out the old edge before the new look is drawn.
    InvalidateRect(window_, &button.bounds, TRUE);
}

FlatButton* BelvoWindow::ButtonAt(int x, int y) {
    // The first button in buttons_ order whose bounds hold the point, disabled or not.
    for (FlatButton& button : buttons_) {
        if (Contains(button.bounds, x, y))
            return &button;
    }
    return nullptr;
}

void BelvoWindow::MouseDown(int x, int y, bool leftButton, bool ctrlHeld) {
    // A left press on an enabled button captures the mouse until release; a right press there is
    // swallowed. A disabled button falls through to the background handling below.
    if (FlatButton* button = ButtonAt(x, y); button && button->enabled) {
        if (leftButton) {
            pressed_ = button;
            SetCapture(window_);
            Repaint(*button);
        }
        return;
    }
    // The labels and the panel are controls of their own: presses there are theirs.
    for (const Label& label : Labels) {
        // Presses on label text and in the panel are ignored; everywhere else in the top area they
        // go to the logic.
        if (Contains(label.bounds, x, y))
            return;
    }
    if (y >= PanelTop)
        return;
    actions_->MouseDown(leftButton, ctrlHeld);
    actions_->ShowKeptFailure();
}

void BelvoWindow::MouseUp(int x, int y) {
    // Read before ReleaseCapture, because that call sends WM_CAPTURECHANGED at once, which clears
    // pressed_.
    FlatButton* const button = pressed_;
    if (!button)
        return;
    ReleaseCapture();
    // Runs only when the release is over the same button and it is still enabled; releasing
    // elsewhere cancels the press.
    if (button->enabled && Contains(button->bounds, x, y))
        Run(button->command);
}

void BelvoWindow::MouseMove(int x, int y) {
    FlatButton* const over = ButtonAt(x, y);
    // Repaints only when the button under the mouse changes.
    if (over == hot_)
        return;
    if (hot_)
        Repaint(*hot_);
    hot_ = over;
    if (hot_) {
        Repaint(*hot_);
        // The leave request is one-shot, so it is renewed each time a new button becomes hot.
        TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, window_, 0};
        TrackMouseEvent(&leave);
    }
}

void BelvoWindow::ShowPopupMenu(int screenX, int screenY) {
    if (screenX == -1 && screenY == -1) {
        // From the keyboard: at the window's top left corner.
        POINT corner{0, 0};
        ClientToScreen(window_, &corner);
        screenX = corner.x;
        screenY = corner.y;
    }
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, MenuAbout, L"&Hakkında");          // M02
    AppendMenuW(menu, MF_STRING, MenuExpand, L"Genişlet / Daralt"); // M00
    AppendMenuW(menu, MF_STRING, MenuExit, L"Çı&kış");              // M01
    SetMenuDefaultItem(menu, MenuAbout, FALSE);
    // TPM_RETURNCMD returns the chosen id instead of posting WM_COMMAND, so the menu can be
    // destroyed before acting on it; 0 means nothing was chosen.
    const UINT chosen = UINT(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_LEFTALIGN,
                                            screenX, screenY, 0, window_, nullptr));
    DestroyMenu(menu);
    switch (chosen) {
    case MenuAbout:
        ShowAbout();
        break;
    case MenuExpand:
        Run(WindowCommand::ExpandOrFold);
        break;
    case MenuExit:
        // Leads to WM_DESTROY and so to WindowClosed.
        DestroyWindow(window_);
        break;
    }
}
