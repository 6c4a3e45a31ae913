// A Windows desktop as the native controls' tests use it: a window of the test's own, keys
// typed as a user types them (SendInput), messages handled until what a test waits for has
// happened, and the clipboard.
#pragma once

#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>

// A plain top-level window, shown and in front, that controls are made in.
class TestWindow {
public:
    TestWindow();
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    HWND Handle() const { return handle_; }

private:
    HWND handle_;
};

// Handles the thread's messages until `done` holds; false if it did not within a generous time.
bool HandleMessagesUntil(const std::function<bool()>& done);

// Presses `key` with `modifiers` held, as the keyboard would, and returns once this thread has
// handled all of it.
void PressKey(std::initializer_list<WORD> modifiers, WORD key);

std::wstring ClipboardText();
void SetClipboardText(const std::wstring& text);

std::wstring WindowText(HWND window);
