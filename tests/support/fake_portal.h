// The tests' own desktop portal (fake_portal.py) on the test's session bus: it answers the
// RemoteDesktop and ScreenCast calls as the real portal does, with the consent and the
// monitors a test chooses, and logs every call the desktop accepted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "temporary_folder.h"

class FakePortal {
public:
    struct Options {
        std::string consent = "granted";       // granted, cancelled or refused
        std::string flavour = "gnome";         // gnome (streams with positions) or kde (without)
        std::string monitors = "1280x720@0,0"; // WxH@X,Y, several separated by ';'
        double closeAfterStart = -1; // seconds after Start the desktop ends the session; <0: never
    };
    // A logged call: its CLOCK_MONOTONIC time in milliseconds and the rest of its line.
    struct LoggedCall {
        long long milliseconds;
        std::string call;
    };

    // Starts the portal and waits until it owns its bus name; throws when it does not.
    explicit FakePortal(const Options& options);
    ~FakePortal();
    FakePortal(const FakePortal&) = delete;
    FakePortal& operator=(const FakePortal&) = delete;

    // The calls so far, in order, without their times: "NotifyKeyboardKeycode 30 1".
    std::vector<std::string> Calls() const;
    std::vector<LoggedCall> TimedCalls() const;

private:
    TemporaryFolder folder_;
    std::string logPath_;
    std::unique_ptr<ChildProcess> process_;
};
