// A program started by a test or a benchmark, with its output kept and its resource use
// read when it ends.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

class ChildProcess {
public:
    // Starts `program` with `args`; its standard output and error go to pipes.
    ChildProcess(const std::string& program, const std::vector<std::string>& args);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void Signal(int signal) const;
    // Reads what the program has written so far, waiting up to `timeout` for more.
    void Collect(std::chrono::milliseconds timeout);
    // Whether it has ended (without waiting).
    bool Ended();
    // Waits, up to `timeout`, until the program's main thread has slept through a short
    // while without being woken: it has taken in what it was sent and waits for more, as an
    // event loop does. False when that did not happen.
    bool WaitUntilIdle(std::chrono::milliseconds timeout);
    // Waits for the end, up to `timeout` (then kills it); returns the exit status, or
    // 128 + the signal that ended it.
    int Wait(std::chrono::milliseconds timeout);

    const std::string& Out() const { return out_; }
    const std::string& Err() const { return err_; }
    const rusage& Usage() const { return usage_; }

private:
    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    bool ended_ = false;
    int status_ = -1;
    rusage usage_{};
    std::string out_;
    std::string err_;
};
