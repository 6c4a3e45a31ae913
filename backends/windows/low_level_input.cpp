#include "backends/windows/low_level_input.h"

#include <windows.h>

#include <ctime>

namespace {

// The hooks carry no context: the one installed instance.
LowLevelInput* installed = nullptr;
std::mutex* installedMutex = nullptr;
std::deque<LowLevelEvent>* installedEvents = nullptr;

std::uint32_t Tick() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                                      static_cast<std::uint64_t>(now.tv_nsec) / 1000000u);
}

void Note(const LowLevelEvent& event, HANDLE arrived) {
    {
        const std::lock_guard<std::mutex> lock(*installedMutex);
        installedEvents->push_back(event);
    }
    SetEvent(arrived);
}

LRESULT CALLBACK OnKeyboard(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && installed) {
        const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
        Note(LowLevelEvent{static_cast<std::uint32_t>(wParam), key->vkCode, key->scanCode,
                           (key->flags & LLKHF_EXTENDED) != 0, 0, 0, 0,
                           key->dwExtraInfo == OwnInjectionTag, Tick()},
             installed->Arrived());
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK OnMouse(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HC_ACTION && installed) {
        const auto* mouse = reinterpret_cast<const MSLLHOOKSTRUCT*>(lParam);
        Note(LowLevelEvent{static_cast<std::uint32_t>(wParam), 0, 0, false, mouse->pt.x,
                           mouse->pt.y, static_cast<std::int16_t>(HIWORD(mouse->mouseData)),
                           mouse->dwExtraInfo == OwnInjectionTag, Tick()},
             installed->Arrived());
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

} // namespace

LowLevelInput::LowLevelInput() : arrived_(CreateEventW(nullptr, FALSE, FALSE, nullptr)) {}

LowLevelInput::~LowLevelInput() {
    Remove();
    if (arrived_)
        CloseHandle(arrived_);
}

bool LowLevelInput::Install() {
    if (Installed())
        return true;
    if (!arrived_ || installed)
        return false;
    installed = this;
    installedMutex = &mutex_;
    installedEvents = &events_;
    const HINSTANCE module = GetModuleHandleW(nullptr);
    keyboard_ = SetWindowsHookExW(WH_KEYBOARD_LL, OnKeyboard, module, 0);
    mouse_ = SetWindowsHookExW(WH_MOUSE_LL, OnMouse, module, 0);
    if (!keyboard_ || !mouse_) {
        Remove();
        return false;
    }
    return true;
}

void LowLevelInput::Remove() {
    if (keyboard_)
        UnhookWindowsHookEx(static_cast<HHOOK>(keyboard_));
    if (mouse_)
        UnhookWindowsHookEx(static_cast<HHOOK>(mouse_));
    keyboard_ = mouse_ = nullptr;
    if (installed == this)
        installed = nullptr;
    const std::lock_guard<std::mutex> lock(mutex_);
    events_.clear();
}

std::deque<LowLevelEvent> LowLevelInput::Take() {
    const std::lock_guard<std::mutex> lock(mutex_);
    std::deque<LowLevelEvent> taken;
    taken.swap(events_);
    return taken;
}
