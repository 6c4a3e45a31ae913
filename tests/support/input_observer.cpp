#include "input_observer.h"

#include <X11/Xproto.h>
#include <poll.h>

#include <algorithm>
#include <stdexcept>

namespace {
Display* OpenDisplay(const std::string& name) {
    Display* const display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    if (!display)
        throw std::runtime_error("InputObserver: cannot open the display");
    return display;
}
} // namespace

InputObserver::InputObserver(const std::string& displayName) {
    try {
        control_ = OpenDisplay(displayName);
        data_ = OpenDisplay(displayName);
        XRecordRange* range = XRecordAllocRange();
        range->device_events.first = KeyPress;
        range->device_events.last = MotionNotify;
        XRecordClientSpec clients = XRecordAllClients;
        context_ = XRecordCreateContext(control_, 0, &clients, 1, &range, 1);
        XFree(range);
        if (!context_)
            throw std::runtime_error("InputObserver: cannot create a RECORD context");
        XSync(control_, False);
        if (!XRecordEnableContextAsync(data_, context_, &InputObserver::OnRecorded,
                                       reinterpret_cast<XPointer>(this)))
            throw std::runtime_error("InputObserver: cannot enable the RECORD context");
        // The server's first reply (StartOfData) says the context is live: nothing made
        // from now on is missed.
        if (!PumpUntil([this] { return started_; }, std::chrono::seconds(10)))
            throw std::runtime_error("InputObserver: the RECORD context did not start");
    } catch (...) {
        Release();
        throw;
    }
}

InputObserver::~InputObserver() {
    Release();
}

void InputObserver::Release() {
    if (context_) {
        XRecordDisableContext(control_, context_);
        XSync(control_, False);
        // The context's last reply (EndOfData) comes on the data connection.
        if (started_)
            PumpUntil([this] { return ended_; }, std::chrono::seconds(2));
        XRecordFreeContext(control_, context_);
        XSync(control_, False);
        context_ = 0;
    }
    if (data_)
        XCloseDisplay(data_);
    if (control_)
        XCloseDisplay(control_);
    data_ = nullptr;
    control_ = nullptr;
}

void InputObserver::Pump(std::chrono::milliseconds wait) {
    pollfd readable{ConnectionNumber(data_), POLLIN, 0};
    poll(&readable, 1, static_cast<int>(wait.count()));
    XRecordProcessReplies(data_);
}

bool InputObserver::PumpUntil(const std::function<bool()>& done,
                              std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            end - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        Pump(std::min(left, std::chrono::milliseconds(20)));
    }
    return true;
}

void InputObserver::OnRecorded(XPointer self, XRecordInterceptData* data) {
    auto* const observer = reinterpret_cast<InputObserver*>(self);
    if (data->category == XRecordStartOfData)
        observer->started_ = true;
    else if (data->category == XRecordEndOfData)
        observer->ended_ = true;
    else if (data->category == XRecordFromServer && data->data_len * 4 >= sizeof(xEvent)) {
        const auto* event = reinterpret_cast<const xEvent*>(data->data);
        const int type = event->u.u.type & 0x7F;
        observer->events.push_back(Observed{
            type, type == MotionNotify ? 0u : event->u.u.detail, event->u.keyButtonPointer.rootX,
            event->u.keyButtonPointer.rootY, event->u.keyButtonPointer.time});
    }
    XRecordFreeData(data);
}
