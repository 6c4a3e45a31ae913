#include "system/termination_signals.h"

#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Ctrl+C, kill, a closed terminal or a dropped ssh session, Ctrl+\.
constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// One pipe for the process, made before the first handler is installed and kept open.
int signalPipe[2] = {-1, -1};

extern "C" void WriteSignal(int signal) {
    const int saved = errno;
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = write(signalPipe[1], &byte, 1);
    errno = saved;
}

bool OpenPipe() {
    return signalPipe[0] >= 0 || pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) == 0;
}

void Install(void (*action)(int), int flags) {
    struct sigaction handling {};
    handling.sa_handler = action;
    handling.sa_flags = flags;
    sigemptyset(&handling.sa_mask);
    for (int signal : Signals)
        sigaction(signal, &handling, nullptr);
}

} // namespace

TerminationSignals::TerminationSignals(std::function<void(int signal)> handler)
    : handler_(std::move(handler)) {
    if (!OpenPipe())
        return;
    notifier_ =
        new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier_, &QSocketNotifier::activated, notifier_, [this] { OnSignalled(); });
    Install(WriteSignal, SA_RESTART | SA_RESETHAND);
}

TerminationSignals::~TerminationSignals() {
    Install(SIG_DFL, 0);
    delete notifier_;
}

void TerminationSignals::OnSignalled() {
    unsigned char signal = 0;
    while (read(signalPipe[0], &signal, 1) == 1)
        handler_(signal);
}
