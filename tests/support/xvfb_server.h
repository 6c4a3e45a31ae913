// An X server of the test's own, for what the shared test display cannot show: a server
// without RECORD and XTEST, a server that dies in the middle of a recording.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

class XvfbServer {
public:
    // Starts Xvfb with these extra options and waits until it takes connections.
    explicit XvfbServer(const std::vector<std::string>& options = {});
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    const std::string& Name() const { return name_; }
    void Kill();

private:
    pid_t pid_ = -1;
    std::string name_;
};
