// The console's Ctrl+C, and its closing, logoff or shutdown, end the event loop as SIGINT
// and SIGTERM do on Linux. The console calls its handler on a thread of its own: the handler
// wakes the loop through an event and, for a closing console (which ends the process as
// soon as the handler returns), waits a while for the loop to let go of what it holds.
// Ctrl+Break is left to the input hooks: it is the recording's own end key.
#include "system/termination_signals.h"

#include <windows.h>

#include <atomic>
#include <csignal>

namespace {

HANDLE arrived = nullptr;
HANDLE handled = nullptr;
std::atomic<int> arrivedSignal{0};

BOOL WINAPI OnConsoleEvent(DWORD event) {
    int signal = 0;
    switch (event) {
    case CTRL_C_EVENT:
        signal = SIGINT;
        break;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        signal = SIGTERM;
        break;
    default:
        return FALSE;
    }
    arrivedSignal = signal;
    SetEvent(arrived);
    if (signal == SIGTERM)
        WaitForSingleObject(handled, 4000);
    return TRUE;
}

} // namespace

TerminationSignals::TerminationSignals(EventLoop& loop, std::function<void()> beforeQuit)
    : loop_(loop), beforeQuit_(std::move(beforeQuit)) {
    if (!arrived)
        arrived = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!handled)
        handled = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (!arrived || !handled)
        return;
    watch_ = loop_.WatchReadable(arrived, [this] { OnSignalled(); });
    if (watch_)
        SetConsoleCtrlHandler(OnConsoleEvent, TRUE);
}

TerminationSignals::~TerminationSignals() {
    if (watch_)
        SetConsoleCtrlHandler(OnConsoleEvent, FALSE);
}

void TerminationSignals::OnSignalled() {
    beforeQuit_();
    loop_.Quit(128 + arrivedSignal.load());
    SetEvent(handled);
}
