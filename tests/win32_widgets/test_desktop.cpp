#include "test_desktop.h"

#include "user_input.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

LRESULT CALLBACK PlainWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(window, message, wParam, lParam);
}

const wchar_t* TestWindowClass() {
    static const ATOM atom = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = PlainWindow;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        windowClass.lpszClassName = L"BelvoTestWindow";
        return RegisterClassW(&windowClass);
    }();
    return MAKEINTATOM(atom);
}

void Key(WORD key, bool down) {
    UserInput::Key(key, MapVirtualKeyW(key, MAPVK_VK_TO_VSC), down);
}

bool Up(WORD key) {
    return GetKeyState(key) >= 0;
}

} // namespace

TestWindow::TestWindow()
    : handle_(CreateWindowExW(0, TestWindowClass(), L"Belvo test", WS_OVERLAPPEDWINDOW, 100, 100,
                              300, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr)) {
    ShowWindow(handle_, SW_SHOW);
    SetForegroundWindow(handle_);
    HandleMessagesUntil([this] { return GetForegroundWindow() == handle_; });
}

TestWindow::~TestWindow() {
    DestroyWindow(handle_);
}

bool HandleMessagesUntil(const std::function<bool()>& done) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (;;) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        if (done())
            return true;
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

void PressKey(std::initializer_list<WORD> modifiers, WORD key) {
    // A key's toggle bit flips with each press this thread takes in: with the key and the
    // modifiers up again after it, the press has been handled whole.
    const bool toggledBefore = GetKeyState(key) & 1;
    for (const WORD modifier : modifiers)
        Key(modifier, true);
    Key(key, true);
    Key(key, false);
    for (auto modifier = std::rbegin(modifiers); modifier != std::rend(modifiers); ++modifier)
        Key(*modifier, false);
    HandleMessagesUntil([&] {
        bool allUp = Up(key) && (GetKeyState(key) & 1) != toggledBefore;
        for (const WORD modifier : modifiers)
            allUp = allUp && Up(modifier);
        return allUp;
    });
}

std::wstring ClipboardText() {
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void SetClipboardText(const std::wstring& text) {
    if (!OpenClipboard(nullptr))
        return;
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(data), text.c_str(), bytes);
    GlobalUnlock(data);
    SetClipboardData(CF_UNICODETEXT, data);
    CloseClipboard();
}

std::wstring WindowText(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}
