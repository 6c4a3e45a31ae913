// The tests' own portal speaks the protocol the real one speaks: requests answered through
// Request.Response on the path the caller can predict, the consent's answer, the streams
// of each desktop, its error replies, and a log of what the desktop accepted. Driven
// through sd-bus, as the Wayland backend drives the real portal.
#include <gtest/gtest.h>
#include <systemd/sd-bus.h>
#include <time.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "fake_portal.h"

namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kDesktop = "/org/freedesktop/portal/desktop";
constexpr const char* kRemoteDesktop = "org.freedesktop.portal.RemoteDesktop";
constexpr const char* kScreenCast = "org.freedesktop.portal.ScreenCast";
constexpr const char* kAccessDenied = "org.freedesktop.DBus.Error.AccessDenied";
constexpr const char* kFailed = "org.freedesktop.DBus.Error.Failed";

struct Stream {
    uint32_t node = 0;
    int width = 0, height = 0;
    std::optional<std::pair<int, int>> position;
};

struct Response {
    std::string path;
    uint32_t code = 99;
    std::string sessionHandle;
    std::optional<uint32_t> devices;
    std::vector<Stream> streams;
};

// A method's answer: the returned object path, or the error's name and message.
struct Reply {
    std::string path;
    std::string error;
    std::string message;
};

Reply Failure(const sd_bus_error& error) {
    return {"", error.name ? error.name : "", error.message ? error.message : ""};
}

void Check(int result, const char* what) {
    if (result < 0)
        throw std::runtime_error(std::string(what) + " failed");
}

// Each a{sv} entry the tests send: a string, a uint32 or a boolean.
struct Option {
    std::string key;
    char type;
    std::string text;
    uint32_t number = 0;
};

class PortalClient {
public:
    PortalClient() {
        Check(sd_bus_open_user(&bus_), "sd_bus_open_user");
        Check(sd_bus_match_signal(bus_, nullptr, nullptr, nullptr, "org.freedesktop.portal.Request",
                                  "Response", &PortalClient::OnResponse, this),
              "match Response");
        Check(sd_bus_match_signal(bus_, nullptr, nullptr, nullptr, "org.freedesktop.portal.Session",
                                  "Closed", &PortalClient::OnClosed, this),
              "match Closed");
    }
    ~PortalClient() { sd_bus_flush_close_unref(bus_); }

    // The caller's part of request and session paths: ":1.42" -> "1_42".
    std::string SenderPart() const {
        const char* unique = nullptr;
        Check(sd_bus_get_unique_name(bus_, &unique), "unique name");
        std::string part = unique + 1;
        for (char& c : part)
            if (c == '.')
                c = '_';
        return part;
    }

    template <typename... Args>
    Reply Call(const char* interface, const char* method, const std::vector<Option>& options,
               const std::string& session, const char* signature = "", Args... args) {
        sd_bus_message* call = nullptr;
        Check(sd_bus_message_new_method_call(bus_, &call, kPortal, kDesktop, interface, method),
              "new call");
        if (!session.empty())
            Check(sd_bus_message_append(call, "o", session.c_str()), "append session");
        if (std::string(method) == "Start")
            Check(sd_bus_message_append(call, "s", "x11:0x2a"), "append window");
        AppendOptions(call, options);
        if (*signature)
            Check(sd_bus_message_append(call, signature, args...), "append arguments");
        sd_bus_error error = SD_BUS_ERROR_NULL;
        sd_bus_message* reply = nullptr;
        Reply result;
        if (sd_bus_call(bus_, call, 10'000'000, &error, &reply) < 0) {
            result = Failure(error);
        } else if (sd_bus_message_has_signature(reply, "o")) {
            const char* path = nullptr;
            Check(sd_bus_message_read(reply, "o", &path), "read path");
            result.path = path;
        }
        sd_bus_error_free(&error);
        sd_bus_message_unref(reply);
        sd_bus_message_unref(call);
        return result;
    }

    // Waits for the Response on `request`, generously.
    Response WaitForResponse(const std::string& request) {
        Dispatch([&] { return Find(request) != nullptr; });
        const Response* response = Find(request);
        if (!response)
            throw std::runtime_error("no Response on " + request);
        return *response;
    }

    bool WaitForClosed(const std::string& session) {
        Dispatch([&] { return Closed(session); });
        return Closed(session);
    }

    Reply CloseSession(const std::string& session) {
        sd_bus_error error = SD_BUS_ERROR_NULL;
        Reply result;
        if (sd_bus_call_method(bus_, kPortal, session.c_str(), "org.freedesktop.portal.Session",
                               "Close", &error, nullptr, "") < 0) {
            result = Failure(error);
        }
        sd_bus_error_free(&error);
        return result;
    }

    uint32_t Property(const char* interface, const char* name) {
        uint32_t value = 0;
        sd_bus_error error = SD_BUS_ERROR_NULL;
        const int result = sd_bus_get_property_trivial(bus_, kPortal, kDesktop, interface, name,
                                                       &error, 'u', &value);
        sd_bus_error_free(&error);
        Check(result, name);
        return value;
    }

    // Creates a session, waits for its handle.
    std::string CreateSession() {
        const Reply reply =
            Call(kRemoteDesktop, "CreateSession",
                 {{"handle_token", 's', "create"}, {"session_handle_token", 's', "s1"}}, "");
        return WaitForResponse(reply.path).sessionHandle;
    }
    // Selects and starts as the backend does; returns Start's response.
    Response Start(const std::string& session, uint32_t devices, bool sources) {
        if (sources)
            WaitForResponse(
                Call(kScreenCast, "SelectSources",
                     {{"types", 'u', "", 1}, {"multiple", 'b', "", 1}, {"cursor_mode", 'u', "", 2}},
                     session)
                    .path);
        WaitForResponse(
            Call(kRemoteDesktop, "SelectDevices", {{"types", 'u', "", devices}}, session).path);
        return WaitForResponse(
            Call(kRemoteDesktop, "Start", {{"handle_token", 's', "start"}}, session).path);
    }

private:
    static void AppendOptions(sd_bus_message* call, const std::vector<Option>& options) {
        Check(sd_bus_message_open_container(call, 'a', "{sv}"), "open options");
        for (const Option& option : options) {
            int result = 0;
            if (option.type == 's')
                result = sd_bus_message_append(call, "{sv}", option.key.c_str(), "s",
                                               option.text.c_str());
            else if (option.type == 'u')
                result =
                    sd_bus_message_append(call, "{sv}", option.key.c_str(), "u", option.number);
            else
                result = sd_bus_message_append(call, "{sv}", option.key.c_str(), "b",
                                               int(option.number));
            Check(result, "append option");
        }
        Check(sd_bus_message_close_container(call), "close options");
    }

    template <typename Done> void Dispatch(Done done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < end) {
            const int processed = sd_bus_process(bus_, nullptr);
            Check(processed, "sd_bus_process");
            if (processed == 0)
                sd_bus_wait(bus_, 100'000);
        }
    }

    const Response* Find(const std::string& path) const {
        for (const Response& response : responses_)
            if (response.path == path)
                return &response;
        return nullptr;
    }
    bool Closed(const std::string& session) const {
        for (const std::string& path : closed_)
            if (path == session)
                return true;
        return false;
    }

    static int ReadStreams(sd_bus_message* m, std::vector<Stream>& streams) {
        Check(sd_bus_message_enter_container(m, 'v', "a(ua{sv})"), "streams variant");
        Check(sd_bus_message_enter_container(m, 'a', "(ua{sv})"), "streams");
        while (sd_bus_message_enter_container(m, 'r', "ua{sv}") > 0) {
            Stream stream;
            Check(sd_bus_message_read(m, "u", &stream.node), "node");
            Check(sd_bus_message_enter_container(m, 'a', "{sv}"), "stream properties");
            while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
                const char* key = nullptr;
                Check(sd_bus_message_read(m, "s", &key), "key");
                int x = 0, y = 0;
                if (std::string(key) == "size" || std::string(key) == "position") {
                    Check(sd_bus_message_read(m, "v", "(ii)", &x, &y), key);
                    if (std::string(key) == "size")
                        stream.width = x, stream.height = y;
                    else
                        stream.position = {x, y};
                } else {
                    Check(sd_bus_message_skip(m, "v"), "skip");
                }
                Check(sd_bus_message_exit_container(m), "exit entry");
            }
            Check(sd_bus_message_exit_container(m), "exit properties");
            Check(sd_bus_message_exit_container(m), "exit stream");
            streams.push_back(stream);
        }
        Check(sd_bus_message_exit_container(m), "exit streams");
        return sd_bus_message_exit_container(m);
    }

    static int OnResponse(sd_bus_message* m, void* data, sd_bus_error*) {
        Response response;
        response.path = sd_bus_message_get_path(m);
        Check(sd_bus_message_read(m, "u", &response.code), "response");
        Check(sd_bus_message_enter_container(m, 'a', "{sv}"), "results");
        while (sd_bus_message_enter_container(m, 'e', "sv") > 0) {
            const char* key = nullptr;
            Check(sd_bus_message_read(m, "s", &key), "key");
            const std::string name = key;
            if (name == "session_handle") {
                const char* handle = nullptr;
                Check(sd_bus_message_read(m, "v", "s", &handle), "session_handle");
                response.sessionHandle = handle;
            } else if (name == "devices") {
                uint32_t devices = 0;
                Check(sd_bus_message_read(m, "v", "u", &devices), "devices");
                response.devices = devices;
            } else if (name == "streams") {
                Check(ReadStreams(m, response.streams), "streams");
            } else {
                Check(sd_bus_message_skip(m, "v"), "skip");
            }
            Check(sd_bus_message_exit_container(m), "exit result");
        }
        static_cast<PortalClient*>(data)->responses_.push_back(response);
        return 0;
    }

    static int OnClosed(sd_bus_message* m, void* data, sd_bus_error*) {
        static_cast<PortalClient*>(data)->closed_.push_back(sd_bus_message_get_path(m));
        return 0;
    }

    sd_bus* bus_ = nullptr;
    std::vector<Response> responses_;
    std::vector<std::string> closed_;
};

long long MonotonicMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
}

constexpr const char* kTwoMonitors = "1280x720@0,0;1024x768@1280,0";

TEST(FakePortalTest, PropertiesAreTheVersionsOfDebian12) {
    FakePortal portal({});
    PortalClient client;
    const std::vector<std::tuple<const char*, const char*, uint32_t>> cases{
        {kRemoteDesktop, "version", 1u},
        {kRemoteDesktop, "AvailableDeviceTypes", 3u},
        {kScreenCast, "version", 4u},
        {kScreenCast, "AvailableSourceTypes", 3u},
        {kScreenCast, "AvailableCursorModes", 7u}};
    for (const auto& [interface, name, value] : cases)
        EXPECT_EQ(client.Property(interface, name), value) << interface << "." << name;
}

// The consent the desktop gives decides Start's response; the streams carry positions only
// on GNOME; a refused or cancelled start ends the session.
TEST(FakePortalTest, ConsentAnswersThroughTheRequestsResponse) {
    struct Case {
        const char* consent;
        const char* flavour;
        uint32_t code;
    };
    for (const Case& c : {Case{"granted", "gnome", 0}, Case{"granted", "kde", 0},
                          Case{"cancelled", "gnome", 1}, Case{"refused", "kde", 2}}) {
        SCOPED_TRACE(std::string(c.consent) + " on " + c.flavour);
        FakePortal portal({c.consent, c.flavour, kTwoMonitors});
        PortalClient client;
        const std::string sender = client.SenderPart();

        const Reply created =
            client.Call(kRemoteDesktop, "CreateSession",
                        {{"handle_token", 's', "create"}, {"session_handle_token", 's', "s1"}}, "");
        EXPECT_EQ(created.path, std::string(kDesktop) + "/request/" + sender + "/create");
        const std::string session = client.WaitForResponse(created.path).sessionHandle;
        EXPECT_EQ(session, std::string(kDesktop) + "/session/" + sender + "/s1");

        const Response started = client.Start(session, 3, true);
        EXPECT_EQ(started.path, std::string(kDesktop) + "/request/" + sender + "/start");
        EXPECT_EQ(started.code, c.code);
        if (c.code == 0) {
            EXPECT_EQ(started.devices, 3u);
            ASSERT_EQ(started.streams.size(), 2u);
            const bool gnome = std::string(c.flavour) == "gnome";
            EXPECT_EQ(started.streams[0].node, 40u);
            EXPECT_EQ(started.streams[1].node, 41u);
            EXPECT_EQ(std::make_pair(started.streams[1].width, started.streams[1].height),
                      std::make_pair(1024, 768));
            EXPECT_EQ(started.streams[1].position,
                      gnome ? std::optional(std::make_pair(1280, 0)) : std::nullopt);
        } else {
            EXPECT_FALSE(started.devices.has_value());
            EXPECT_TRUE(started.streams.empty());
            EXPECT_TRUE(client.WaitForClosed(session));
        }
        EXPECT_EQ(portal.Calls(),
                  (std::vector<std::string>{"CreateSession", "SelectSources 1 true 2",
                                            "SelectDevices 3", "Start \"x11:0x2a\""}));
    }
}

// The real portal's error replies, each on a session brought to the state that causes it.
TEST(FakePortalTest, RefusesCallsAsTheRealPortalDoes) {
    enum class Stage { Created, Started, Closed, Unknown };
    struct Case {
        const char* what;
        Stage stage;
        uint32_t devices;
        bool sources;
        const char* method;
        const char* error;
        const char* message;
    };
    const char* keyboard = "Session doesn't have access to a device of type: keyboard";
    const char* pointer = "Session doesn't have access to a device of type: pointer";
    const Case cases[] = {
        {"unknown session", Stage::Unknown, 3, true, "NotifyKeyboardKeycode", kAccessDenied,
         "Invalid session"},
        {"not started", Stage::Created, 3, true, "NotifyKeyboardKeycode", kFailed, keyboard},
        {"closed", Stage::Closed, 3, true, "NotifyPointerButton", kAccessDenied, "Invalid session"},
        {"no keyboard", Stage::Started, 2, true, "NotifyKeyboardKeysym", kFailed, keyboard},
        {"no pointer", Stage::Started, 1, true, "NotifyPointerAxisDiscrete", kFailed, pointer},
        {"no stream", Stage::Started, 3, false, "NotifyPointerMotionAbsolute", kFailed,
         "Invalid position"},
        {"off every stream", Stage::Started, 3, true, "NotifyPointerMotionAbsolute", kFailed,
         "Invalid position"},
        {"started twice", Stage::Started, 3, true, "Start", kFailed, "Can only start once"},
    };
    FakePortal portal({"granted", "gnome", kTwoMonitors});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PortalClient client;
        std::string session = std::string(kDesktop) + "/session/" + client.SenderPart() + "/none";
        if (c.stage != Stage::Unknown)
            session = client.CreateSession();
        if (c.stage == Stage::Started)
            client.Start(session, c.devices, c.sources);
        if (c.stage == Stage::Closed) {
            EXPECT_EQ(client.CloseSession(session).error, "");
        }
        const std::string method = c.method;
        Reply reply;
        if (method == "Start")
            reply = client.Call(kRemoteDesktop, "Start", {}, session);
        else if (method == "NotifyPointerMotionAbsolute")
            reply = client.Call(kRemoteDesktop, c.method, {}, session, "udd", 41u, 1300.0, 10.0);
        else if (method == "NotifyPointerAxisDiscrete")
            reply = client.Call(kRemoteDesktop, c.method, {}, session, "ui", 0u, 1);
        else
            reply = client.Call(kRemoteDesktop, c.method, {}, session, "iu", 30, 1u);
        EXPECT_EQ(reply.error, c.error);
        EXPECT_EQ(reply.message, c.message);
    }
}

// Every accepted call, in order, with its arguments and its time on the client's clock.
TEST(FakePortalTest, LogsTheCallsTheDesktopAccepted) {
    FakePortal portal({"granted", "kde", kTwoMonitors});
    PortalClient client;
    const std::string session = client.CreateSession();
    client.Start(session, 3, true);
    const long long before = MonotonicMilliseconds();
    EXPECT_EQ(client.Call(kRemoteDesktop, "NotifyKeyboardKeycode", {}, session, "iu", 30, 1u).error,
              "");
    EXPECT_EQ(
        client.Call(kRemoteDesktop, "NotifyKeyboardKeysym", {}, session, "iu", 0x61, 0u).error, "");
    EXPECT_EQ(client
                  .Call(kRemoteDesktop, "NotifyPointerMotionAbsolute", {}, session, "udd", 41u,
                        10.5, 767.125)
                  .error,
              "");
    EXPECT_EQ(
        client.Call(kRemoteDesktop, "NotifyPointerMotion", {}, session, "dd", -1.0, 0.3333).error,
        "");
    EXPECT_EQ(client.Call(kRemoteDesktop, "NotifyPointerButton", {}, session, "iu", 272, 1u).error,
              "");
    EXPECT_EQ(
        client.Call(kRemoteDesktop, "NotifyPointerAxisDiscrete", {}, session, "ui", 0u, -2).error,
        "");
    EXPECT_EQ(client.Call(kRemoteDesktop, "NotifyPointerAxis", {}, session, "dd", 0.0, 10.0).error,
              "");
    EXPECT_EQ(client.Call(kRemoteDesktop, "NotifyKeyboardKeycode", {}, session, "iu", 30, 5u).error,
              "")
        << "the portal passes a state on unchecked";
    EXPECT_EQ(client.CloseSession(session).error, "");
    const long long after = MonotonicMilliseconds();

    const std::vector<FakePortal::LoggedCall> calls = portal.TimedCalls();
    const std::vector<std::string> expected{"CreateSession",
                                            "SelectSources 1 true 2",
                                            "SelectDevices 3",
                                            "Start \"x11:0x2a\"",
                                            "NotifyKeyboardKeycode 30 1",
                                            "NotifyKeyboardKeysym 97 0",
                                            "NotifyPointerMotionAbsolute 41 10.5 767.125",
                                            "NotifyPointerMotion -1 0.333",
                                            "NotifyPointerButton 272 1",
                                            "NotifyPointerAxisDiscrete 0 -2",
                                            "NotifyPointerAxis 0 10",
                                            "NotifyKeyboardKeycode 30 5",
                                            "Close"};
    EXPECT_EQ(portal.Calls(), expected);
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 4; i < calls.size(); ++i) {
        EXPECT_GE(calls[i].milliseconds, i == 4 ? before : calls[i - 1].milliseconds)
            << calls[i].call;
        EXPECT_LE(calls[i].milliseconds, after) << calls[i].call;
    }
}

// The compositor going away: the desktop ends the session after Start, with Session.Closed.
TEST(FakePortalTest, EndsTheSessionWhenTheDesktopGoesAway) {
    FakePortal portal({"granted", "gnome", "1280x720@0,0", 0.2});
    PortalClient client;
    const std::string session = client.CreateSession();
    EXPECT_EQ(client.Start(session, 3, false).code, 0u);
    EXPECT_TRUE(client.WaitForClosed(session));
    EXPECT_EQ(
        client.Call(kRemoteDesktop, "NotifyKeyboardKeycode", {}, session, "iu", 30, 1u).message,
        "Invalid session");
}

} // namespace
