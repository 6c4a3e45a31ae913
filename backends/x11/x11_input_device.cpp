#include "backends/x11/x11_input_device.h"

#include "backends/x11/input_injector.h"
#include "backends/x11/input_monitor.h"
#include "backends/x11/keyboard_layout.h"
#include "backends/x11/record_translation.h"
#include "backends/x11/x_connection.h"

#include <X11/extensions/XTest.h>

#include <cstdint>
#include <optional>

// What lives as long as the main connection to the display.
struct X11InputDevice::Session {
    explicit Session(std::unique_ptr<XConnection> opened)
        : connection(std::move(opened)), layout(connection->Get()), translator(layout),
          injector(*connection, layout) {}
    std::unique_ptr<XConnection> connection;
    bool canInject = false;
    KeyboardLayout layout;
    RecordTranslator translator;
    InputInjector injector;
    // The last mark put into the input stream, with the keys down at that point.
    std::optional<InputMark> lastMark;
};

X11InputDevice::X11InputDevice(EventLoop& loop, std::string displayName)
    : displayName_(std::move(displayName)),
      monitor_(std::make_unique<InputMonitor>(loop, [this] { OnArrived(); })) {}

X11InputDevice::~X11InputDevice() {
    ReleaseHeld();
    monitor_->Stop();
    Close();
}

bool X11InputDevice::Lost() const {
    return session_ && (session_->connection->Lost() || monitor_->Lost());
}

bool X11InputDevice::Open(Use use) {
    return Connect() && (use == Use::Recording || session_->canInject);
}

bool X11InputDevice::Connect() {
    if (Lost()) {
        if (listener_)
            listener_->OnLost();
        Close();
    }
    if (session_)
        return true;
    std::unique_ptr<XConnection> connection = XConnection::Open(displayName_);
    if (!connection)
        return false;
    session_ = std::make_unique<Session>(std::move(connection));
    Display* const display = session_->connection->Get();
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    session_->canInject = session_->connection->HasExtension("XTEST") &&
                          XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor);
    // Injected input must reach the desktop even while another program grabs the server.
    if (session_->canInject)
        XTestGrabControl(display, True);
    return true;
}

void X11InputDevice::Close() {
    monitor_->Close();
    session_.reset();
}

bool X11InputDevice::SyncClocks() {
    const DWORD before = MonotonicTickCount();
    const std::optional<Time> server = session_->connection->ServerTime();
    const DWORD after = MonotonicTickCount();
    if (!server)
        return false;
    const auto stamp = static_cast<DWORD>(*server);
    // A local server stamps its events with this very clock; a remote one with its own, so
    // the difference is taken from the middle of the round trip.
    const bool sameClock = static_cast<std::int32_t>(stamp - before) >= 0 &&
                           static_cast<std::int32_t>(after - stamp) >= 0;
    tickOffset_ = sameClock ? 0 : before + (after - before) / 2 - stamp;
    return true;
}

std::optional<std::uint32_t> X11InputDevice::StartCapture() {
    if (!session_ || !monitor_->Start(displayName_) || !SyncClocks())
        return std::nullopt;
    std::optional<InputMark> mark = monitor_->PutMark();
    if (!mark)
        return std::nullopt;
    session_->lastMark = mark;
    return mark->number;
}

void X11InputDevice::StopCapture() {
    monitor_->Stop();
}

void X11InputDevice::DeliverArrived() {
    monitor_->ReadArrived();
}

void X11InputDevice::BeginPlayback() {
    if (session_)
        session_->injector.Begin();
}

void X11InputDevice::Inject(const EVENTMSG& event) {
    if (session_)
        session_->injector.Play(event);
}

bool X11InputDevice::Flush() {
    return !session_ || session_->injector.Settle();
}

void X11InputDevice::ReleaseHeld() {
    if (session_)
        session_->injector.ReleaseAll();
}

DWORD X11InputDevice::TickCount() {
    return MonotonicTickCount();
}

void X11InputDevice::OnArrived() {
    // The input read just before the connection broke still belongs to the recording.
    if (session_)
        Deliver();
    if ((monitor_->Lost() || !session_) && listener_)
        listener_->OnLost();
}

void X11InputDevice::Deliver() {
    session_->connection->ProcessEvents();
    std::deque<RawInput>& input = monitor_->Input();
    while (!input.empty() && session_) {
        const RawInput event = input.front();
        input.pop_front();
        if (event.type == RawInput::MarkType) {
            // The keys down at the mark hold all earlier input.
            const std::optional<InputMark>& last = session_->lastMark;
            if (last && last->number == event.mark)
                session_->translator.Reset(last->keysDown);
            if (listener_)
                listener_->OnMark(event.mark);
            continue;
        }
        const DWORD tick = static_cast<DWORD>(event.time) + tickOffset_;
        const bool injected = session_->injector.IsOwnEcho(event, tick);
        std::optional<EVENTMSG> record = session_->translator.Translate(event);
        if (!record || !listener_)
            continue;
        record->time = tick;
        listener_->OnInput(CapturedInput{*record, injected, session_->translator.ControlHeld()});
    }
}
