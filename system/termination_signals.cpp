/*
 * Turns termination signals into loop events through a pipe: the handler writes the signal number
 * into it, and the loop reads it and quits.
 */
#include "system/termination_signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Ctrl+C, kill, a closed terminal or a dropped ssh session, Ctrl+\.
constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// One pipe for the process, made before the first handler is installed and kept open.
int signalPipe[2] = {-1, -1};

// Only the write is done in the handler. errno is restored because the interrupted code may still
// read it.
extern "C" void WriteSignal(int signal) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = saved;
}

bool OpenPipe() {
    // A full pipe makes the handler drop the byte rather than block, and it lets the read loop
    // below stop once the pipe is empty.
    return signalPipe[0] >= 0 || pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0;
}

void Install(void (*action)(int), int flags) {
    struct sigaction handling {};
    handling.sa_handler = action;
    // SA_RESETHAND gives the second signal of a kind its default action. SA_RESTART resumes
    // interrupted system calls.
    handling.sa_flags = flags;
    sigemptyset(&handling.sa_mask);
    for (int signal : Signals)
        sigaction(signal, &handling, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(EventLoop& loop, std::function<void()> beforeQuit)
    : loop_(loop), beforeQuit_(std::move(beforeQuit)) {
    if (!OpenPipe())
        return;
    watch_ = loop_.WatchReadable(signalPipe[0], [this] { OnSignalled(); });
    // Handlers are installed only when the loop watches the pipe, so signals are never caught with
    // nobody reading.
    if (watch_)
        Install(WriteSignal, SA_RESTART | SA_RESETHAND);
}

TerminationSignals::~TerminationSignals() {
    if (watch_)
        Install(SIG_DFL, 0);
}

void TerminationSignals::OnSignalled() {
    unsigned char signal = 0;
    // Each byte read runs the last words and quits with 128 + its signal; SIGTERM (15) gives 143.
    while (read(signalPipe[0], &signal, 1) == 1) {
        beforeQuit_();
        loop_.Quit(128 + signal);
    }
}
