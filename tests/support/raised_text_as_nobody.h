// What a failing step says when an ordinary user takes it, who cannot write where root can:
// RaisedText of `action`, run in a child process that has become nobody.
#pragma once

#include "raised_text.h"

#include <functional>
#include <grp.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

constexpr uid_t Nobody = 65534;

inline std::string RaisedTextAsNobody(const std::function<void()>& action) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        std::string text = "cannot become nobody";
        if (::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0)
            text = RaisedText(action);
        (void)!::write(pipeEnds[1], text.data(), text.size());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, std::size_t(got));
    ::close(pipeEnds[0]);
    ::waitpid(child, nullptr, 0);
    return text;
}
