#include "system/poll_event_loop.h"

#include "base/exception.h"
#include "system/deadline_timer.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <poll.h>

void PollEventLoop::WaitAndDispatch() {
    const std::vector<std::shared_ptr<Watcher>> watching = Watching(SIZE_MAX);
    std::vector<pollfd> fds;
    fds.reserve(watching.size());
    for (const std::shared_ptr<Watcher>& watcher : watching)
        fds.push_back(pollfd{watcher->waitable, POLLIN, 0});
    if (poll(fds.data(), fds.size(), -1) < 0) {
        if (errno == EINTR)
            return;
        throw Exception(std::string("cannot wait for input: ") + std::strerror(errno));
    }
    // A quit ends the loop after this turn: input that arrived together with a signal
    // still belongs to the recording.
    for (std::size_t i = 0; i < fds.size(); ++i)
        if (fds[i].revents != 0 && watching[i]->active)
            watching[i]->ready();
}

std::unique_ptr<EventLoop::Timer> PollEventLoop::MakeTimer(std::function<void()> expired) {
    return std::make_unique<DeadlineTimer>(*this, std::move(expired));
}
