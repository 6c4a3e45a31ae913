// A remote desktop session of the desktop portal (org.freedesktop.portal.RemoteDesktop,
// version 1, with a ScreenCast source selected on it so that absolute pointer positions
// work), on the session bus through sd-bus. The user's consent is asked once, when the
// session starts. The portal may handle calls that overlap in any order, so an event is
// sent once the one before it is answered: events wait in a queue, and Flush() waits until
// it is empty. Free of any toolkit: the bus's descriptor joins the program's event loop.
#pragma once

#include "base/event_loop.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct sd_bus;
struct sd_bus_message;
struct sd_bus_slot;

// One monitor of the session, in desktop coordinates.
struct PortalStream {
    std::uint32_t node;
    int x;
    int y;
    int width;
    int height;
};

class RemoteDesktopPortal {
public:
    // `onClosed` runs in the loop when the desktop ends the session (it went away, or the
    // user withdrew the grant). `loop` must outlive the portal.
    RemoteDesktopPortal(EventLoop& loop, std::function<void()> onClosed);
    ~RemoteDesktopPortal();
    RemoteDesktopPortal(const RemoteDesktopPortal&) = delete;
    RemoteDesktopPortal& operator=(const RemoteDesktopPortal&) = delete;

    // Connects to the session bus and starts a session, asking the user (over the window
    // `parentWindow`, "x11:<id>", or none) for keyboard and pointer control. Waits for the
    // answer. False with Problem() set when there is no session.
    bool Start(const std::string& parentWindow);
    bool Started() const { return !session_.empty() && !closed_; }
    // Why the last Start() or Flush() failed: one English line.
    const std::string& Problem() const { return problem_; }

    const std::vector<PortalStream>& Streams() const { return streams_; }

    void KeyboardKeycode(int keycode, bool pressed);
    void KeyboardKeysym(int keysym, bool pressed);
    void PointerMotion(double dx, double dy);
    void PointerMotionAbsolute(std::uint32_t stream, double x, double y);
    void PointerButton(int button, bool pressed);
    void PointerAxisDiscrete(bool horizontal, int steps);
    // Sends what is queued and waits until the portal has answered every event; false when
    // it refused one (Problem() says why) or the session is gone.
    bool Flush();
    // Ends the session and disconnects.
    void Close();

private:
    // Calls a portal method that answers through a Request object, and waits for the answer;
    // `arguments` appends what comes before the options, `options` the options beside the
    // request's token. The answer's results are handed to `response` when it is not null.
    bool Request(const char* interface, const char* member,
                 const std::function<int(sd_bus_message*)>& arguments,
                 const std::function<int(sd_bus_message*)>& options, sd_bus_message** response);
    // Reads the result named `wanted` of a Request's answer with `read`.
    static int ReadResult(sd_bus_message* response, const char* wanted,
                          const std::function<int(sd_bus_message*)>& read);
    bool Fail(const std::string& problem);
    void Notify(const char* member, const char* types, ...);
    void Process();
    void SendFirstQueued();
    void OnNotifyReply(sd_bus_message* reply);
    void OnSessionClosed();

    EventLoop& loop_;
    std::function<void()> onClosed_;
    sd_bus* bus_ = nullptr;
    sd_bus_slot* closedSlot_ = nullptr;
    std::unique_ptr<EventLoop::Watch> watch_;
    std::string senderPath_;
    std::string session_;
    std::vector<PortalStream> streams_;
    // Events not yet answered; the first is on its way.
    std::deque<sd_bus_message*> queued_;
    unsigned tokens_ = 0;
    bool closed_ = false;
    std::string problem_;
};
