#include "backends/wayland/remote_desktop_portal.h"

#include <systemd/sd-bus.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstring>

namespace {

constexpr const char* PortalName = "org.freedesktop.portal.Desktop";
constexpr const char* PortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* RemoteDesktop = "org.freedesktop.portal.RemoteDesktop";
constexpr const char* ScreenCast = "org.freedesktop.portal.ScreenCast";

constexpr std::uint32_t Keyboard = 1;
constexpr std::uint32_t Pointer = 2;
constexpr std::uint32_t Monitor = 1;
constexpr std::uint32_t CursorHidden = 1;
// The answer may wait for the user, who reads the dialog first.
constexpr std::chrono::minutes ConsentTimeout{5};
constexpr std::chrono::seconds ReplyTimeout{5};

std::string ErrnoText(int negativeErrno) {
    return std::strerror(-negativeErrno);
}

// Appends an a{sv} of string and other simple options; `add` appends each entry.
int AppendOptions(sd_bus_message* m, const std::function<int(sd_bus_message*)>& add) {
    int r = sd_bus_message_open_container(m, 'a', "{sv}");
    if (r >= 0)
        r = add(m);
    return r < 0 ? r : sd_bus_message_close_container(m);
}

template <typename Value>
int AppendOption(sd_bus_message* m, const char* key, const char* type, Value value) {
    int r = sd_bus_message_open_container(m, 'e', "sv");
    if (r >= 0)
        r = sd_bus_message_append(m, "s", key);
    if (r >= 0)
        r = sd_bus_message_open_container(m, 'v', type);
    if (r >= 0)
        r = sd_bus_message_append(m, type, value);
    if (r >= 0)
        r = sd_bus_message_close_container(m);
    return r < 0 ? r : sd_bus_message_close_container(m);
}

// Reads a stream list, a(ua{sv}), with each stream's position and size where given.
int ReadStreams(sd_bus_message* m, std::vector<PortalStream>& streams) {
    int r = sd_bus_message_enter_container(m, 'a', "(ua{sv})");
    while (r >= 0 && (r = sd_bus_message_enter_container(m, 'r', "ua{sv}")) > 0) {
        PortalStream stream{0, 0, 0, 0, 0};
        bool positioned = false;
        r = sd_bus_message_read(m, "u", &stream.node);
        if (r >= 0)
            r = sd_bus_message_enter_container(m, 'a', "{sv}");
        while (r >= 0 && (r = sd_bus_message_enter_container(m, 'e', "sv")) > 0) {
            const char* key = nullptr;
            r = sd_bus_message_read(m, "s", &key);
            if (r < 0)
                break;
            if (std::strcmp(key, "position") == 0 || std::strcmp(key, "size") == 0) {
                const bool position = key[0] == 'p';
                int* first = position ? &stream.x : &stream.width;
                int* second = position ? &stream.y : &stream.height;
                r = sd_bus_message_read(m, "v", "(ii)", first, second);
                positioned = positioned || position;
            } else {
                r = sd_bus_message_skip(m, "v");
            }
            if (r >= 0)
                r = sd_bus_message_exit_container(m);
        }
        if (r >= 0)
            r = sd_bus_message_exit_container(m);
        if (r >= 0)
            r = sd_bus_message_exit_container(m);
        // Without positions the monitors stand side by side, in the order given.
        if (!positioned && !streams.empty())
            stream.x = streams.back().x + streams.back().width;
        streams.push_back(stream);
    }
    return r < 0 ? r : sd_bus_message_exit_container(m);
}

} // namespace

RemoteDesktopPortal::RemoteDesktopPortal(EventLoop& loop, std::function<void()> onClosed)
    : loop_(loop), onClosed_(std::move(onClosed)) {}

RemoteDesktopPortal::~RemoteDesktopPortal() {
    Close();
}

bool RemoteDesktopPortal::Fail(const std::string& problem) {
    problem_ = problem;
    return false;
}

bool RemoteDesktopPortal::Start(const std::string& parentWindow) {
    if (Started())
        return true;
    Close();
    problem_.clear();
    if (const int r = sd_bus_open_user(&bus_); r < 0)
        return Fail("cannot reach the session bus: " + ErrnoText(r));
    const char* unique = nullptr;
    if (const int r = sd_bus_get_unique_name(bus_, &unique); r < 0)
        return Fail("cannot reach the session bus: " + ErrnoText(r));
    // Requests answer on a path made of the caller's name and its token.
    senderPath_ = unique + 1;
    std::replace(senderPath_.begin(), senderPath_.end(), '.', '_');

    const auto noArguments = [](sd_bus_message*) { return 0; };
    const auto sessionArgument = [this](sd_bus_message* m) {
        return sd_bus_message_append(m, "o", session_.c_str());
    };
    const std::string sessionToken = "belvo" + std::to_string(++tokens_);
    sd_bus_message* response = nullptr;
    if (!Request(
            RemoteDesktop, "CreateSession", noArguments,
            [&sessionToken](sd_bus_message* o) {
                return AppendOption(o, "session_handle_token", "s", sessionToken.c_str());
            },
            &response))
        return false;
    const char* session = nullptr;
    int r = ReadResult(response, "session_handle", [&session](sd_bus_message* m) {
        return sd_bus_message_read(m, "v", "s", &session);
    });
    if (r >= 0 && session)
        session_ = session;
    sd_bus_message_unref(response);
    if (session_.empty())
        return Fail("the desktop portal made no remote desktop session");
    sd_bus_match_signal(
        bus_, &closedSlot_, PortalName, session_.c_str(), "org.freedesktop.portal.Session",
        "Closed",
        [](sd_bus_message*, void* self, sd_bus_error*) {
            static_cast<RemoteDesktopPortal*>(self)->OnSessionClosed();
            return 0;
        },
        this);

    if (!Request(
            RemoteDesktop, "SelectDevices", sessionArgument,
            [](sd_bus_message* o) { return AppendOption(o, "types", "u", Keyboard | Pointer); },
            nullptr))
        return false;
    if (!Request(
            ScreenCast, "SelectSources", sessionArgument,
            [](sd_bus_message* o) {
                int added = AppendOption(o, "types", "u", Monitor);
                if (added >= 0)
                    added = AppendOption(o, "multiple", "b", 1);
                return added < 0 ? added : AppendOption(o, "cursor_mode", "u", CursorHidden);
            },
            nullptr))
        return false;
    if (!Request(
            RemoteDesktop, "Start",
            [this, &parentWindow](sd_bus_message* m) {
                return sd_bus_message_append(m, "os", session_.c_str(), parentWindow.c_str());
            },
            noArguments, &response))
        return false;
    r = ReadResult(response, "streams", [this](sd_bus_message* m) {
        int entered = sd_bus_message_enter_container(m, 'v', "a(ua{sv})");
        if (entered >= 0)
            entered = ReadStreams(m, streams_);
        return entered < 0 ? entered : sd_bus_message_exit_container(m);
    });
    sd_bus_message_unref(response);
    if (r < 0)
        return Fail("cannot read the desktop portal's answer: " + ErrnoText(r));
    if (streams_.empty())
        return Fail("the desktop portal shared no screen, so the pointer cannot be placed");
    watch_ = loop_.WatchReadable(sd_bus_get_fd(bus_), [this] { Process(); });
    if (!watch_)
        return Fail("cannot watch the session bus");
    return true;
}

bool RemoteDesktopPortal::Request(const char* interface, const char* member,
                                  const std::function<int(sd_bus_message*)>& arguments,
                                  const std::function<int(sd_bus_message*)>& options,
                                  sd_bus_message** response) {
    const std::string token = "belvo" + std::to_string(++tokens_);
    const std::string path = std::string(PortalPath) + "/request/" + senderPath_ + "/" + token;
    sd_bus_message* answer = nullptr;
    bool answered = false;
    const auto onResponse = [](sd_bus_message* m, void* data, sd_bus_error*) {
        auto* const target = static_cast<std::pair<sd_bus_message**, bool*>*>(data);
        *target->first = sd_bus_message_ref(m);
        *target->second = true;
        return 0;
    };
    std::pair<sd_bus_message**, bool*> target{&answer, &answered};
    sd_bus_slot* slot = nullptr;
    // Listening before the call: the answer may come before the call returns.
    int r = sd_bus_match_signal(bus_, &slot, PortalName, path.c_str(),
                                "org.freedesktop.portal.Request", "Response", onResponse, &target);
    sd_bus_message* call = nullptr;
    if (r >= 0)
        r = sd_bus_message_new_method_call(bus_, &call, PortalName, PortalPath, interface, member);
    if (r >= 0)
        r = arguments(call);
    if (r >= 0)
        r = AppendOptions(call, [&options, &token](sd_bus_message* o) {
            const int added = AppendOption(o, "handle_token", "s", token.c_str());
            return added < 0 ? added : options(o);
        });
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    if (r >= 0)
        r = sd_bus_call(bus_, call, 0, &error, &reply);
    sd_bus_message_unref(call);
    sd_bus_message_unref(reply);
    if (r < 0) {
        sd_bus_slot_unref(slot);
        const std::string why = error.message ? error.message : ErrnoText(r);
        sd_bus_error_free(&error);
        return Fail(std::string("the desktop portal refused ") + member + ": " + why);
    }
    const auto deadline = std::chrono::steady_clock::now() + ConsentTimeout;
    while (!answered && r >= 0 && std::chrono::steady_clock::now() < deadline) {
        r = sd_bus_process(bus_, nullptr);
        if (r == 0)
            r = sd_bus_wait(bus_, 100000);
    }
    sd_bus_slot_unref(slot);
    if (!answered) {
        return Fail(r < 0 ? "lost the session bus: " + ErrnoText(r)
                          : std::string("the desktop portal did not answer ") + member);
    }
    std::uint32_t code = 2;
    r = sd_bus_message_read(answer, "u", &code);
    if (r < 0 || code != 0) {
        sd_bus_message_unref(answer);
        if (code == 1)
            return Fail("the request to control the desktop was cancelled");
        return Fail("the desktop refused control of its keyboard and pointer");
    }
    if (response)
        *response = answer;
    else
        sd_bus_message_unref(answer);
    return true;
}

int RemoteDesktopPortal::ReadResult(sd_bus_message* response, const char* wanted,
                                    const std::function<int(sd_bus_message*)>& read) {
    int r = sd_bus_message_enter_container(response, 'a', "{sv}");
    while (r >= 0 && (r = sd_bus_message_enter_container(response, 'e', "sv")) > 0) {
        const char* key = nullptr;
        r = sd_bus_message_read(response, "s", &key);
        if (r >= 0)
            r = std::strcmp(key, wanted) == 0 ? read(response) : sd_bus_message_skip(response, "v");
        if (r >= 0)
            r = sd_bus_message_exit_container(response);
    }
    return r;
}

void RemoteDesktopPortal::Notify(const char* member, const char* types, ...) {
    if (!Started())
        return;
    sd_bus_message* call = nullptr;
    int r =
        sd_bus_message_new_method_call(bus_, &call, PortalName, PortalPath, RemoteDesktop, member);
    if (r >= 0) {
        va_list arguments;
        va_start(arguments, types);
        r = sd_bus_message_appendv(call, types, arguments);
        va_end(arguments);
    }
    if (r < 0) {
        sd_bus_message_unref(call);
        problem_ = "cannot send input to the desktop portal: " + ErrnoText(r);
        return;
    }
    queued_.push_back(call);
    if (queued_.size() == 1)
        SendFirstQueued();
}

void RemoteDesktopPortal::SendFirstQueued() {
    const auto onReply = [](sd_bus_message* reply, void* self, sd_bus_error*) {
        static_cast<RemoteDesktopPortal*>(self)->OnNotifyReply(reply);
        return 0;
    };
    const int r = sd_bus_call_async(bus_, nullptr, queued_.front(), onReply, this, 0);
    if (r < 0) {
        problem_ = "cannot send input to the desktop portal: " + ErrnoText(r);
        for (sd_bus_message* call : queued_)
            sd_bus_message_unref(call);
        queued_.clear();
    }
}

void RemoteDesktopPortal::OnNotifyReply(sd_bus_message* reply) {
    if (queued_.empty())
        return; // the session was closed meanwhile
    if (sd_bus_message_is_method_error(reply, nullptr) && problem_.empty()) {
        const sd_bus_error* error = sd_bus_message_get_error(reply);
        problem_ = std::string("the desktop portal refused input: ") +
                   (error && error->message ? error->message : "no reason given");
    }
    sd_bus_message_unref(queued_.front());
    queued_.pop_front();
    if (!queued_.empty())
        SendFirstQueued();
}

void RemoteDesktopPortal::KeyboardKeycode(int keycode, bool pressed) {
    Notify("NotifyKeyboardKeycode", "oa{sv}iu", session_.c_str(), 0, keycode,
           static_cast<std::uint32_t>(pressed));
}

void RemoteDesktopPortal::KeyboardKeysym(int keysym, bool pressed) {
    Notify("NotifyKeyboardKeysym", "oa{sv}iu", session_.c_str(), 0, keysym,
           static_cast<std::uint32_t>(pressed));
}

void RemoteDesktopPortal::PointerMotion(double dx, double dy) {
    Notify("NotifyPointerMotion", "oa{sv}dd", session_.c_str(), 0, dx, dy);
}

void RemoteDesktopPortal::PointerMotionAbsolute(std::uint32_t stream, double x, double y) {
    Notify("NotifyPointerMotionAbsolute", "oa{sv}udd", session_.c_str(), 0, stream, x, y);
}

void RemoteDesktopPortal::PointerButton(int button, bool pressed) {
    Notify("NotifyPointerButton", "oa{sv}iu", session_.c_str(), 0, button,
           static_cast<std::uint32_t>(pressed));
}

void RemoteDesktopPortal::PointerAxisDiscrete(bool horizontal, int steps) {
    Notify("NotifyPointerAxisDiscrete", "oa{sv}ui", session_.c_str(), 0,
           static_cast<std::uint32_t>(horizontal), steps);
}

bool RemoteDesktopPortal::Flush() {
    if (!bus_)
        return problem_.empty();
    int r = sd_bus_flush(bus_);
    const auto deadline = std::chrono::steady_clock::now() + ReplyTimeout;
    while (r >= 0 && !queued_.empty() && std::chrono::steady_clock::now() < deadline) {
        r = sd_bus_process(bus_, nullptr);
        if (r == 0)
            r = sd_bus_wait(bus_, 100000);
    }
    if (r < 0 && problem_.empty())
        problem_ = "lost the session bus: " + ErrnoText(r);
    else if (!queued_.empty() && problem_.empty())
        problem_ = "the desktop portal does not answer";
    return problem_.empty() && !closed_;
}

void RemoteDesktopPortal::Process() {
    while (bus_ && sd_bus_process(bus_, nullptr) > 0) {
    }
}

void RemoteDesktopPortal::OnSessionClosed() {
    closed_ = true;
    problem_ = "the desktop ended the remote desktop session";
    // Not from inside sd-bus: the handler may close the bus.
    loop_.Post([this] {
        if (onClosed_)
            onClosed_();
    });
}

void RemoteDesktopPortal::Close() {
    watch_.reset();
    if (bus_ && !session_.empty() && !closed_) {
        sd_bus_call_method(bus_, PortalName, session_.c_str(), "org.freedesktop.portal.Session",
                           "Close", nullptr, nullptr, "");
    }
    closedSlot_ = sd_bus_slot_unref(closedSlot_);
    bus_ = sd_bus_flush_close_unref(bus_);
    session_.clear();
    streams_.clear();
    for (sd_bus_message* call : queued_)
        sd_bus_message_unref(call);
    queued_.clear();
    closed_ = false;
}
