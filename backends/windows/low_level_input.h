// The desktop's keyboard and mouse input on Windows, seen through the low-level input hooks
// (WH_KEYBOARD_LL, WH_MOUSE_LL), which Windows keeps where the journal hooks are gone. The
// hooks only note each event and wake the event loop: Windows removes a hook that keeps it
// waiting. The types here are plain, so that the journal's names, which <windows.h> defines
// as macros, never meet the system's.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>

// One input event as the hook saw it.
struct LowLevelEvent {
    std::uint32_t message; // WM_KEYDOWN ... WM_MOUSEHWHEEL, as the hook names it
    // Keys.
    std::uint32_t virtualKey;
    std::uint32_t scanCode;
    bool extended;
    // Mouse: the screen position, and the wheel's delta or the X button's number.
    std::int32_t x;
    std::int32_t y;
    std::int32_t mouseData;
    // Made by this program's own SendInput.
    bool ownInjection;
    // Milliseconds of the monotonic clock when the hook saw it.
    std::uint32_t tick;
};

// What this program's injections carry in dwExtraInfo, to be told from the user's input.
constexpr std::uintptr_t OwnInjectionTag = 0xBE1F0001;

class LowLevelInput {
public:
    LowLevelInput();
    ~LowLevelInput();
    LowLevelInput(const LowLevelInput&) = delete;
    LowLevelInput& operator=(const LowLevelInput&) = delete;

    // Installs both hooks in the calling thread, which must take its messages (the event
    // loop does). False when the system refuses either.
    bool Install();
    void Remove();
    bool Installed() const { return keyboard_ != nullptr; }
    // Signalled when events have arrived.
    void* Arrived() const { return arrived_; }
    // The events that arrived, oldest first.
    std::deque<LowLevelEvent> Take();

private:
    void* arrived_;
    void* keyboard_ = nullptr;
    void* mouse_ = nullptr;
    std::mutex mutex_;
    std::deque<LowLevelEvent> events_;
};
