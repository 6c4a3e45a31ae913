#include "backends/x11/input_monitor.h"

#include <X11/Xproto.h>

#include <chrono>
#include <poll.h>

namespace {
// How long the server may take to start or end a stream before the connection counts as
// broken.
constexpr std::chrono::milliseconds StreamTimeout{5000};
} // namespace

InputMonitor::InputMonitor(EventLoop& loop, std::function<void()> onInput)
    : loop_(loop), onInput_(std::move(onInput)) {}

InputMonitor::~InputMonitor() {
    Stop();
    Close();
}

bool InputMonitor::Lost() const {
    return (control_ && control_->Lost()) || (data_ && data_->Lost());
}

bool InputMonitor::Open(const std::string& displayName) {
    if (Lost())
        Close();
    if (control_ && data_)
        return true;
    control_ = XConnection::Open(displayName);
    data_ = XConnection::Open(displayName);
    int major = 0;
    int minor = 0;
    if (!control_ || !data_ || !control_->HasExtension("RECORD") ||
        !XRecordQueryVersion(control_->Get(), &major, &minor)) {
        Close();
        return false;
    }
    return true;
}

bool InputMonitor::Start(const std::string& displayName) {
    if (Running() && !Lost())
        return Watch();
    if (!Open(displayName))
        return false;
    XRecordRange* range = XRecordAllocRange();
    if (!range)
        return false;
    range->device_events.first = KeyPress;
    range->device_events.last = MotionNotify;
    range->core_requests.first = X_QueryKeymap;
    range->core_requests.last = X_QueryKeymap;
    XRecordClientSpec clients = XRecordAllClients;
    XRecordContext context = 0;
    const bool created = control_->Checked([&](Display* display) {
        context = XRecordCreateContext(display, 0, &clients, 1, &range, 1);
    });
    XFree(range);
    if (!created || context == 0)
        return false;
    context_ = context;
    streaming_ = false;
    ended_ = false;
    markerClient_ = control_->IdBase();
    // Marks put into an earlier stream are gone with it.
    marksArrived_ = marksPut_;
    // Input counts from the moment the server confirms the stream, so none made after
    // Start returns can be missed.
    if (!XRecordEnableContextAsync(data_->Get(), context_, OnRecorded,
                                   reinterpret_cast<XPointer>(this)) ||
        !ReadUntil([this] { return streaming_; })) {
        Close();
        return false;
    }
    return Watch();
}

bool InputMonitor::Watch() {
    if (!watch_)
        watch_ = loop_.WatchReadable(ConnectionNumber(data_->Get()), [this] { OnReadable(); });
    return watch_ != nullptr;
}

std::optional<InputMark> InputMonitor::PutMark() {
    if (!Running())
        return std::nullopt;
    char keys[32] = {};
    if (!control_->Checked([&keys](Display* display) { XQueryKeymap(display, keys); }))
        return std::nullopt;
    InputMark mark{++marksPut_, {}};
    for (unsigned keycode = 0; keycode < mark.keysDown.size(); ++keycode)
        mark.keysDown[keycode] = (keys[keycode / 8] >> (keycode % 8)) & 1;
    return mark;
}

void InputMonitor::Stop() {
    if (!Running())
        return;
    watch_.reset();
    const XRecordContext context = context_;
    context_ = 0;
    input_.clear();
    const bool drained =
        control_->Checked(
            [context](Display* display) { XRecordDisableContext(display, context); }) &&
        ReadUntil([this] { return ended_; }) &&
        control_->Checked([context](Display* display) { XRecordFreeContext(display, context); });
    input_.clear();
    if (!drained)
        Close();
}

void InputMonitor::Close() {
    watch_.reset();
    // The server frees the context with the connection that made it.
    context_ = 0;
    streaming_ = false;
    input_.clear();
    data_.reset();
    control_.reset();
}

bool InputMonitor::ReadReplies() {
    if (data_->Lost())
        return false;
    XRecordProcessReplies(data_->Get());
    return !data_->Lost();
}

template <typename Done> bool InputMonitor::ReadUntil(Done&& done) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + StreamTimeout;
    while (!done()) {
        if (!ReadReplies())
            return false;
        if (done())
            break;
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return false;
        pollfd readable{ConnectionNumber(data_->Get()), POLLIN, 0};
        poll(&readable, 1, static_cast<int>(left.count()) + 1);
    }
    return true;
}

void InputMonitor::ReadArrived() {
    if (Running())
        OnReadable();
}

void InputMonitor::OnReadable() {
    const bool alive = ReadReplies();
    // A broken connection stays readable; it is watched no more.
    if (!alive)
        watch_.reset();
    if (!alive || !input_.empty())
        onInput_();
}

// Runs inside Xlib: it only copies the event, so nothing here re-enters Xlib or throws.
void InputMonitor::OnRecorded(XPointer self, XRecordInterceptData* data) {
    auto* const monitor = reinterpret_cast<InputMonitor*>(self);
    try {
        monitor->Take(data);
    } catch (...) {
        // Out of memory: the event is lost, the stream goes on.
    }
    XRecordFreeData(data);
}

void InputMonitor::Take(const XRecordInterceptData* data) {
    switch (data->category) {
    case XRecordStartOfData:
        streaming_ = true;
        break;
    case XRecordEndOfData:
        ended_ = true;
        break;
    case XRecordFromServer:
        if (data->data_len * 4 >= sizeof(xEvent)) {
            const auto* event = reinterpret_cast<const xEvent*>(data->data);
            input_.push_back(
                RawInput{static_cast<std::uint8_t>(event->u.u.type & 0x7F), event->u.u.detail,
                         event->u.keyButtonPointer.rootX, event->u.keyButtonPointer.rootY,
                         event->u.keyButtonPointer.state, event->u.keyButtonPointer.time, 0});
        }
        break;
    case XRecordFromClient:
        if (data->id_base == markerClient_ && data->data_len * 4 >= sizeof(xReq) &&
            reinterpret_cast<const xReq*>(data->data)->reqType == X_QueryKeymap)
            input_.push_back(RawInput{RawInput::MarkType, 0, 0, 0, 0, 0, ++marksArrived_});
        break;
    default:
        break;
    }
}
