#include "backends/x11/x_connection.h"

#include <vector>

#include <X11/Xatom.h>
// Last: it defines min and max as macros.
#include <X11/Xlibint.h>

// Xlib knows one error handler and one I/O error handler for the whole process, and a
// toolkit may own both. Errors are therefore caught through the per-connection extension
// hook, which Xlib asks first while it waits for a reply (so every request that may fail
// is followed by XSync at once). A broken connection has no such hook: the process-wide
// I/O handler is chained, answering for this class's connections and passing others on,
// and the per-connection exit handler keeps Xlib from ending the program.
struct XConnectionHandlers {
    // Never destroyed: Xlib may call the handlers until the process's very end, also from a
    // handler that runs at exit().
    static std::vector<XConnection*>& Connections() {
        static auto* const connections = new std::vector<XConnection*>;
        return *connections;
    }

    static XConnection* Find(Display* display) {
        for (XConnection* connection : Connections())
            if (connection->display_ == display)
                return connection;
        return nullptr;
    }

    static int OnError(Display* display, xError* error, XExtCodes*, int* result) {
        XConnection* const connection = Find(display);
        if (!connection)
            return False;
        // The error's 16-bit sequence number, widened with the last request Xlib has seen.
        const unsigned long seen = LastKnownRequestProcessed(display);
        unsigned long request = (seen & ~0xFFFFUL) | error->sequenceNumber;
        if (request > seen)
            request -= 0x10000;
        connection->failed_ = true;
        if (request > connection->lastFailedRequest_)
            connection->lastFailedRequest_ = request;
        *result = 0;
        return True;
    }

    static int OnIOError(Display* display) {
        if (XConnection* const connection = Find(display)) {
            connection->lost_ = true;
            return 0;
        }
        return previousIOHandler ? previousIOHandler(display) : 0;
    }

    static void OnIOErrorExit(Display*, void*) {}

    static void Register(XConnection* connection) {
        if (Connections().empty())
            previousIOHandler = XSetIOErrorHandler(OnIOError);
        Connections().push_back(connection);
    }

    static void Unregister(XConnection* connection) {
        std::erase(Connections(), connection);
        if (!Connections().empty())
            return;
        // Give the process its handler back, unless someone has chained over ours.
        const XIOErrorHandler current = XSetIOErrorHandler(previousIOHandler);
        if (current != OnIOError)
            XSetIOErrorHandler(current);
    }

    static inline XIOErrorHandler previousIOHandler = nullptr;
};

std::unique_ptr<XConnection> XConnection::Open(const std::string& displayName) {
    Display* const display = XOpenDisplay(displayName.empty() ? nullptr : displayName.c_str());
    if (!display)
        return nullptr;
    return std::unique_ptr<XConnection>(new XConnection(display));
}

XConnection::XConnection(Display* display) : display_(display) {
    XConnectionHandlers::Register(this);
    XSetIOErrorExitHandler(display_, XConnectionHandlers::OnIOErrorExit, nullptr);
    XExtCodes* const codes = XAddExtension(display_);
    XESetError(display_, codes->extension, XConnectionHandlers::OnError);
}

XConnection::~XConnection() {
    if (timeWindow_ != None && !lost_)
        XDestroyWindow(display_, timeWindow_);
    XCloseDisplay(display_);
    XConnectionHandlers::Unregister(this);
}

bool XConnection::HasExtension(const char* name) const {
    int opcode = 0;
    int firstEvent = 0;
    int firstError = 0;
    return !lost_ && XQueryExtension(display_, name, &opcode, &firstEvent, &firstError);
}

XID XConnection::IdBase() const {
    return display_->resource_base;
}

bool XConnection::SyncedWithoutErrorSince(unsigned long firstRequest) {
    XSync(display_, False);
    return !lost_ && !(failed_ && lastFailedRequest_ >= firstRequest);
}

std::optional<Time> XConnection::ServerTime() {
    if (lost_)
        return std::nullopt;
    // A property change on a window of our own is stamped with the server's time.
    if (timeWindow_ == None) {
        const bool created = Checked([this](Display* display) {
            XSetWindowAttributes attributes{};
            attributes.event_mask = PropertyChangeMask;
            attributes.override_redirect = True;
            timeWindow_ =
                XCreateWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, 0, InputOnly,
                              CopyFromParent, CWEventMask | CWOverrideRedirect, &attributes);
            timeProperty_ = XInternAtom(display, "_BELVO_TIME_STAMP", False);
        });
        if (!created)
            return std::nullopt;
    }
    const bool changed = Checked([this](Display* display) {
        XChangeProperty(display, timeWindow_, timeProperty_, XA_INTEGER, 32, PropModeAppend,
                        nullptr, 0);
    });
    // XSync has read the notification that came before its reply.
    XEvent event;
    if (!changed || !XCheckTypedWindowEvent(display_, timeWindow_, PropertyNotify, &event))
        return std::nullopt;
    return event.xproperty.time;
}

void XConnection::ProcessEvents() {
    while (!lost_ && XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == MappingNotify)
            XRefreshKeyboardMapping(&event.xmapping);
    }
}
