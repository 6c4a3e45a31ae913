/*
 * Starts a program with posix_spawn and sends its standard error, and its standard output unless
 * that goes to a file, into pipes that the test reads. Collect reads what is ready. Ended reaps
 * the child without blocking and records its exit status and resource use. Wait repeats Ended
 * while collecting, kills the child when time runs out, then drains the pipes. WaitUntilIdle
 * samples /proc until the main thread sleeps in a poll-like wait without being woken. The
 * destructor kills and reaps a child that is still running, then closes both pipes.
 */
#include "child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <stdexcept>
#include <thread>

extern char** environ;

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args,
                           const ChildSetup& setup) {
    int out[2], err[2];
    // Close-on-exec keeps the pipe ends out of the child, except the copies made by dup2, which
    // clears that flag on the new descriptor.
    if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
        throw std::runtime_error("ChildProcess: no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Spawn actions run in the order added, so the chdir comes first and relative input and output
    // names are taken in the new folder.
    if (!setup.folder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, setup.folder.c_str());
    if (!setup.input.empty())
        posix_spawn_file_actions_addopen(&actions, 0, setup.input.c_str(), O_RDONLY, 0);
    if (setup.output.empty())
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, setup.output.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0666);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
    // argv[0] is the program path. The pointers point into strings that outlive the spawn call.
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const int failed = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent's write ends must be closed: otherwise the pipes never report end of file, and
    // the final reads in Wait would block for good.
    close(out[1]);
    close(err[1]);
    outFd_ = out[0];
    errFd_ = err[0];
    if (failed)
        throw std::runtime_error("ChildProcess: cannot start " + program);
}

ChildProcess::~ChildProcess() {
    if (!ended_)
        Wait(std::chrono::milliseconds(0));
    close(outFd_);
    close(errFd_);
}

void ChildProcess::Signal(int signal) const {
    // After reaping, the pid may belong to another process, so no signal is sent.
    if (!ended_)
        kill(pid_, signal);
}

void ChildProcess::Collect(std::chrono::milliseconds timeout) {
    pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
    // Waits up to `timeout` for either pipe. A timeout or an error returns with nothing read.
    if (poll(fds, 2, static_cast<int>(timeout.count())) <= 0)
        return;
    char buffer[4096];
    for (int i = 0; i < 2; ++i) {
        // POLLHUP counts too, so a pipe whose writer has closed is still read.
        if (!(fds[i].revents & (POLLIN | POLLHUP)))
            continue;
        // One read of at most 4096 bytes per pipe per call; more output needs more calls.
        const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
        if (n > 0)
            (i == 0 ? out_ : err_).append(buffer, static_cast<std::size_t>(n));
    }
}

namespace {

// Whether a thread, by its /proc/PID/task/TID folder, is blocked waiting for any of several
// files to become ready: the wait of an event loop. A thread blocked anywhere else (reading
// a reply from a server, for one) has not finished with what it was sent.
bool WaitsInEventLoop(const std::string& task) {
    // The file starts with the number of the system call the thread is blocked in. "running" fails
    // the extraction, giving false.
    std::ifstream syscall(task + "/syscall");
    long number = -1;
    if (!(syscall >> number))
        return false; // "running"
    // poll, epoll_wait and select exist only on some architectures, hence the #ifdefs; ppoll,
    // epoll_pwait and pselect6 exist on all of them.
    for (const long loopWait : {
#ifdef SYS_poll
             long(SYS_poll),
#endif
             long(SYS_ppoll), long(SYS_epoll_pwait),
#ifdef SYS_epoll_wait
             long(SYS_epoll_wait),
#endif
#ifdef SYS_select
             long(SYS_select),
#endif
             long(SYS_pselect6)}) {
        if (number == loopWait)
            return true;
    }
    return false;
}

} // namespace

bool ChildProcess::WaitUntilIdle(std::chrono::milliseconds timeout) {
    // The main thread's task ID equals the process ID.
    const std::string task = "/proc/" + std::to_string(pid_) + "/task/" + std::to_string(pid_);
    // Whether it sleeps in its event loop, and how often it has been woken so far.
    const auto asleep = [&task](long& wakes) {
        std::ifstream stat(task + "/stat");
        std::string line;
        std::getline(stat, line);
        // The command name in parentheses may hold spaces or ')', so the last ')' is used and the
        // state letter comes two characters later. For "12 (a) b) S 1" that gives 'S'. With an
        // empty line, npos + 2 wraps to 1, which is not below the size of 0, so the result is
        // false.
        const std::size_t state = line.rfind(')') + 2;
        std::ifstream status(task + "/status");
        wakes = -1;
        // Counts each time the thread blocked and was later woken. It stays -1 if the field is
        // missing.
        for (std::string field; status >> field;) {
            if (field == "voluntary_ctxt_switches:")
                status >> wakes;
        }
        return state < line.size() && line[state] == 'S' && WaitsInEventLoop(task);
    };
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < end && !Ended()) {
        long before = 0;
        long after = 0;
        const bool slept = asleep(before);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Both samples must show the thread asleep in its loop with the same count. For example,
        // 41 then 41 means idle; 41 then 42 means it woke to handle something, so the check runs
        // again.
        if (slept && asleep(after) && after == before)
            return true;
    }
    return false;
}

bool ChildProcess::Ended() {
    if (ended_)
        return true;
    int status = 0;
    // WNOHANG returns 0 while the child runs, and -1 on error; neither counts as ended. usage_ is
    // filled in when the child is reaped.
    if (wait4(pid_, &status, WNOHANG, &usage_) != pid_)
        return false;
    ended_ = true;
    // A child ended by SIGTERM (15) gives 143.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return true;
}

int ChildProcess::Wait(std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!Ended()) {
        Collect(std::chrono::milliseconds(10));
        if (std::chrono::steady_clock::now() > end) {
            kill(pid_, SIGKILL);
            int status = 0;
            // The blocking wait reaps the killed child. With ended_ set, the next Ended call ends
            // the loop.
            wait4(pid_, &status, 0, &usage_);
            ended_ = true;
            status_ = 128 + SIGKILL;
        }
    }
    // Whatever is left in the pipes: their writing ends closed with the program.
    char buffer[4096];
    for (int fd : {outFd_, errFd_}) {
        ssize_t n;
        // These reads block until end of file. That comes because the parent closed its write ends
        // at construction and the child's closed when it ended.
        while ((n = read(fd, buffer, sizeof buffer)) > 0)
            (fd == outFd_ ? out_ : err_).append(buffer, static_cast<std::size_t>(n));
    }
    return status_;
}
