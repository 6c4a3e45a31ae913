/*
 * Starts an Xvfb child process and learns its display from it. The child writes the display number
 * it picked to a pipe; the constructor reads up to a newline and makes Name() ":N" from it. Kill,
 * which the destructor also runs, terminates and reaps the child once. It also cleans up when no
 * number arrives.
 */
#include "xvfb_server.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

XvfbServer::XvfbServer(const std::vector<std::string>& options) {
    int numberPipe[2];
    if (pipe(numberPipe) != 0)
        throw std::runtime_error("no pipe for Xvfb");
    // The server picks a free display number and writes it to this descriptor.
    const std::string fd = std::to_string(numberPipe[1]);
    std::vector<std::string> arguments = {"Xvfb",         "-displayfd", fd,    "-screen", "0",
                                          "1280x1024x24", "-nolisten",  "tcp", "-noreset"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    pid_ = fork();
    if (pid_ == 0) {
        close(numberPipe[0]);
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, STDERR_FILENO);
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        execvp("Xvfb", argv.data());
        _exit(127);
    }
    // The parent closes its write end so that read sees end of file if the child exits without
    // writing, as when execvp fails.
    close(numberPipe[1]);
    std::string number;
    pollfd readable{numberPipe[0], POLLIN, 0};
    char c = 0;
    while (poll(&readable, 1, 10000) > 0 && read(numberPipe[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(numberPipe[0]);
    // A failed fork also ends here: pid_ is negative, nothing was read, and Kill returns at once.
    if (pid_ < 0 || number.empty()) {
        Kill();
        throw std::runtime_error("Xvfb did not start");
    }
    name_ = ":" + number;
}

XvfbServer::~XvfbServer() {
    Kill();
}

void XvfbServer::Kill() {
    if (pid_ <= 0)
        return;
    kill(pid_, SIGTERM);
    while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
}
