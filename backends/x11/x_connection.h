// One Xlib connection of the journal backend's own. Errors of its requests are caught here,
// per connection, whatever process-wide handlers a toolkit has installed; a connection whose
// server went away is marked lost instead of ending the program, and every later request
// on it does nothing. Free of Qt.
#pragma once

#include <X11/Xlib.h>

#include <memory>
#include <optional>
#include <string>

class XConnection {
public:
    // Null when no server answers under this name (empty: the DISPLAY variable).
    static std::unique_ptr<XConnection> Open(const std::string& displayName);
    ~XConnection();
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;

    Display* Get() const { return display_; }
    // The server went away or broke the connection.
    bool Lost() const { return lost_; }
    bool HasExtension(const char* name) const;
    // The base of the resource ids that the server gave this client; it names the client
    // in what RECORD reports.
    XID IdBase() const;

    // Makes requests with `requests(display)` and waits until the server has handled them;
    // true when none of them failed.
    template <typename Requests> bool Checked(Requests&& requests) {
        const unsigned long first = NextRequest(display_);
        requests(display_);
        return SyncedWithoutErrorSince(first);
    }

    // Waits until the server has handled every request made; true when none since
    // `firstRequest` (a NextRequest number) failed.
    bool SyncedWithoutErrorSince(unsigned long firstRequest);

    // The server's current time stamp, or nothing when the server does not answer.
    std::optional<Time> ServerTime();

    // Handles the events that reached this connection unasked (keyboard map changes, which
    // keep Xlib's copy of the map current) and drops them.
    void ProcessEvents();

private:
    explicit XConnection(Display* display);

    friend struct XConnectionHandlers;

    Display* display_;
    bool lost_ = false;
    bool failed_ = false;
    unsigned long lastFailedRequest_ = 0;
    Window timeWindow_ = None;
    Atom timeProperty_ = None;
};
