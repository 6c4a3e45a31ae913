/*
 * Runs the fake portal script as a child process, with its options on the command line and a log
 * file in the object's own folder. The constructor returns only once the script has printed
 * "ready", and the destructor stops it with SIGTERM. The script writes each call it receives to
 * the log as one line, a number then the call; TimedCalls parses those lines and Calls keeps just
 * the call text.
 */
#include "fake_portal.h"

#include <signal.h>

#include <chrono>
#include <sstream>
#include <stdexcept>

namespace {

std::string Seconds(double seconds) {
    std::ostringstream text;
    // Default stream formatting, six significant digits: 0.5 gives "0.5", and 2.0 gives "2".
    text << seconds;
    return text.str();
}

} // namespace

FakePortal::FakePortal(const Options& options) : logPath_(folder_ / "portal.log") {
    std::vector<std::string> args{"--consent",  options.consent,  "--flavour", options.flavour,
                                  "--monitors", options.monitors, "--log",     logPath_};
    // A negative value leaves the option off.
    if (options.closeAfterStart >= 0) {
        args.push_back("--close-after-start");
        args.push_back(Seconds(options.closeAfterStart));
    }
    process_ = std::make_unique<ChildProcess>(BELVO_FAKE_PORTAL_SCRIPT, args);
    // Generous: the interpreter's start on a busy machine.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (process_->Out().find("ready\n") == std::string::npos) {
        // On a timeout or an early end, the script is killed and waited for, so that its error
        // output can go into the message.
        if (process_->Ended() || std::chrono::steady_clock::now() > end) {
            process_->Signal(SIGKILL);
            process_->Wait(std::chrono::seconds(5));
            throw std::runtime_error("the fake portal did not start: " + process_->Err());
        }
        process_->Collect(std::chrono::milliseconds(100));
    }
}

FakePortal::~FakePortal() {
    process_->Signal(SIGTERM);
    // Wait kills it if it has not ended after 10 seconds.
    process_->Wait(std::chrono::seconds(10));
}

std::vector<FakePortal::LoggedCall> FakePortal::TimedCalls() const {
    std::vector<LoggedCall> calls;
    std::istringstream log(FileText(logPath_));
    for (std::string line; std::getline(log, line);) {
        const std::size_t space = line.find(' ');
        // For "1234 Start", the number is 1234 and the call is "Start". std::stoll throws on a
        // line that does not start with a number.
        calls.push_back({std::stoll(line.substr(0, space)), line.substr(space + 1)});
    }
    return calls;
}

std::vector<std::string> FakePortal::Calls() const {
    std::vector<std::string> calls;
    for (const LoggedCall& call : TimedCalls())
        calls.push_back(call.call);
    return calls;
}
