#include "journal/journal.h"

#include <ctime>
#include <utility>

namespace {
JournalBackend* activeBackend = nullptr;
AppMessageSink appMessageSink;
} // namespace

JournalBackend* SetJournalBackend(JournalBackend* backend) {
    return std::exchange(activeBackend, backend);
}

HHOOK SetWindowsHookExA(int idHook, HOOKPROC lpfn, HINSTANCE, DWORD) {
    if (!activeBackend || !lpfn || (idHook != WH_JOURNALRECORD && idHook != WH_JOURNALPLAYBACK))
        return nullptr;
    return activeBackend->SetHook(idHook, lpfn);
}

BOOL UnhookWindowsHookEx(HHOOK hhk) {
    if (!activeBackend || !hhk)
        return FALSE;
    return activeBackend->Unhook(hhk);
}

// Journal hooks are the only hooks in this system, so there is never a next one.
LRESULT CallNextHookEx(HHOOK, int, WPARAM, LPARAM) {
    return 0;
}

DWORD MonotonicTickCount() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const auto ms = static_cast<std::uint64_t>(now.tv_sec) * 1000u +
                    static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    return static_cast<DWORD>(ms);
}

DWORD GetTickCount() {
    return activeBackend ? activeBackend->TickCount() : MonotonicTickCount();
}

HINSTANCE HInstance() {
    static char moduleTag;
    return reinterpret_cast<HINSTANCE>(&moduleTag);
}

void SetAppMessageSink(AppMessageSink sink) {
    appMessageSink = std::move(sink);
}

void PostAppMessage(UINT message) {
    if (appMessageSink)
        appMessageSink(message);
}
