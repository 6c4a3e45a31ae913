// The journal-hook interface the recorder is written against, with the names, types and
// values of the Windows API. A backend chosen at start-up stands behind it: the X11 one in
// the programs, the simulated one in tests. Nothing here depends on Qt.
#pragma once

#include <cstdint>
#include <functional>

using UINT = std::uint32_t;
using DWORD = std::uint32_t;
using BOOL = int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using HHOOK = struct HHOOK__*;
using HINSTANCE = struct HINSTANCE__*;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

constexpr BOOL FALSE = 0;
constexpr BOOL TRUE = 1;

constexpr int WH_JOURNALRECORD = 0;
constexpr int WH_JOURNALPLAYBACK = 1;

constexpr int HC_ACTION = 0;
constexpr int HC_GETNEXT = 1;
constexpr int HC_SKIP = 2;
constexpr int HC_SYSMODALON = 4;
constexpr int HC_SYSMODALOFF = 5;

constexpr UINT WM_CANCELJOURNAL = 0x004B;

// The range Windows leaves to a program's own messages.
constexpr UINT WM_APP = 0x8000;
// Posted just before WM_CANCELJOURNAL when the user's own Ctrl+Break cancelled a playback:
// the user wants it over, repetitions and all (Ctrl+Esc ends only the one that runs).
constexpr UINT WM_PLAYBACKBREAK = WM_APP;

constexpr UINT WM_KEYFIRST = 0x0100;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_SYSKEYDOWN = 0x0104;
constexpr UINT WM_SYSKEYUP = 0x0105;
constexpr UINT WM_KEYLAST = 0x0108;

constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_MBUTTONDOWN = 0x0207;
constexpr UINT WM_MBUTTONUP = 0x0208;
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr UINT WM_XBUTTONDOWN = 0x020B;
constexpr UINT WM_XBUTTONUP = 0x020C;
constexpr UINT WM_MOUSEHWHEEL = 0x020E;

// One journal event, as the hooks hand it over and take it, laid out as on 32-bit Windows.
// Recordings keep their events as EventRecord (event_record.h), which stays 20 bytes where
// the system's EVENTMSG does not.
struct EVENTMSG {
    UINT message;
    UINT paramL;
    UINT paramH;
    DWORD time;
    DWORD hwnd;
};

HHOOK SetWindowsHookExA(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId);
BOOL UnhookWindowsHookEx(HHOOK hhk);
LRESULT CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);
DWORD GetTickCount();

// The program's own module handle, for SetWindowsHookExA; it has no meaning here.
HINSTANCE HInstance();

// What the system does behind the calls above. Exactly one backend is active at a time.
class JournalBackend {
public:
    virtual ~JournalBackend() = default;
    // Returns null when the hook cannot be installed.
    virtual HHOOK SetHook(int idHook, HOOKPROC proc) = 0;
    virtual BOOL Unhook(HHOOK hook) = 0;
    virtual DWORD TickCount() = 0;
};

// Makes `backend` the active one (null: none, so no hook can be installed) and returns the
// previous one. The caller keeps ownership.
JournalBackend* SetJournalBackend(JournalBackend* backend);

// The system's way of posting a message to the application (the cancel), free of any
// toolkit: the program installs a sink that turns it into an event of its own loop.
using AppMessageSink = std::function<void(UINT message)>;
void SetAppMessageSink(AppMessageSink sink);
void PostAppMessage(UINT message);

// Milliseconds of the monotonic clock, truncated to 32 bits: the tick count without a backend.
DWORD MonotonicTickCount();
