// A program started by a test or a benchmark, with its output kept and its resource use
// read when it ends.
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

// Where a program runs and what it reads and writes, where not the test's own.
struct ChildSetup {
    std::string folder; // its working folder; empty: the test's
    std::string input;  // the file it reads as standard input; empty: the test's
    std::string output; // the file it writes as standard output; empty: a pipe, read into Out()
};

class ChildProcess {
public:
    // Starts `program` with `args` and the test's environment; its standard output (unless
    // `setup` names a file for it) and error go to pipes. Relative names in `setup` are
    // taken in its folder.
    ChildProcess(const std::string& program, const std::vector<std::string>& args,
                 const ChildSetup& setup = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    void Signal(int signal) const;
    // Reads what the program has written so far, waiting up to `timeout` for more.
    void Collect(std::chrono::milliseconds timeout);
    // Whether it has ended (without waiting).
    bool Ended();
    // Waits, up to `timeout`, until the program's main thread has slept through a short
    // while in its event loop's wait without being woken: it has taken in what it was sent
    // and waits for more. False when that did not happen.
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
