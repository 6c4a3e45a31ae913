#include "x_observer.h"

#include <X11/Xproto.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <stdexcept>

XObserver::XObserver() {
    control_ = XOpenDisplay(nullptr);
    data_ = XOpenDisplay(nullptr);
    if (!control_ || !data_)
        throw std::runtime_error("XObserver: cannot open the display");
    XRecordRange* range = XRecordAllocRange();
    range->device_events.first = KeyPress;
    range->device_events.last = MotionNotify;
    XRecordClientSpec clients = XRecordAllClients;
    context_ = XRecordCreateContext(control_, 0, &clients, 1, &range, 1);
    XFree(range);
    if (!context_)
        throw std::runtime_error("XObserver: cannot create a RECORD context");
    XSync(control_, False);
    if (!XRecordEnableContextAsync(data_, context_, &XObserver::Received,
                                   reinterpret_cast<char*>(this)))
        throw std::runtime_error("XObserver: cannot enable the RECORD context");
    // The enable reply (StartOfData) tells the context is live.
    Pump(std::chrono::milliseconds(200));
}

XObserver::~XObserver() {
    if (context_) {
        XRecordDisableContext(control_, context_);
        XSync(control_, False);
        XRecordProcessReplies(data_);
        XRecordFreeContext(control_, context_);
        XSync(control_, False);
    }
    if (data_)
        XCloseDisplay(data_);
    if (control_)
        XCloseDisplay(control_);
}

void XObserver::Received(char* closure, XRecordInterceptData* data) {
    auto* self = reinterpret_cast<XObserver*>(closure);
    if (data->category == XRecordFromServer && data->data_len * 4 >= sizeof(xEvent)) {
        const auto* e = reinterpret_cast<const xEvent*>(data->data);
        self->events_.push_back(
            ObservedEvent{e->u.u.type & 0x7F, e->u.u.detail, e->u.keyButtonPointer.time,
                          e->u.keyButtonPointer.rootX, e->u.keyButtonPointer.rootY});
    }
    XRecordFreeData(data);
}

void XObserver::Pump(std::chrono::milliseconds timeout) {
    pollfd fd{ConnectionNumber(data_), POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(timeout.count())) > 0)
        XRecordProcessReplies(data_);
}

bool XObserver::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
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

XInput::XInput() : display_(XOpenDisplay(nullptr)) {
    if (!display_)
        throw std::runtime_error("XInput: cannot open the display");
}

XInput::~XInput() {
    XCloseDisplay(display_);
}

unsigned XInput::Keycode(unsigned long keysym) const {
    return XKeysymToKeycode(display_, keysym);
}

void XInput::Key(unsigned long keysym, bool down) {
    XTestFakeKeyEvent(display_, Keycode(keysym), down, CurrentTime);
}

void XInput::Tap(unsigned long keysym) {
    Key(keysym, true);
    Key(keysym, false);
}

void XInput::Button(unsigned button, bool down) {
    XTestFakeButtonEvent(display_, button, down, CurrentTime);
}

void XInput::MoveTo(int x, int y) {
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
}

void XInput::Sync() {
    XSync(display_, False);
}

std::vector<unsigned> XInput::HeldKeys() const {
    char keys[32];
    XQueryKeymap(display_, keys);
    std::vector<unsigned> held;
    for (unsigned code = 0; code < 256; ++code)
        if (keys[code / 8] & (1 << (code % 8)))
            held.push_back(code);
    return held;
}

unsigned XInput::HeldButtonMask() const {
    Window root, child;
    int rootX, rootY, x, y;
    unsigned mask = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &x, &y,
                  &mask);
    return mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask);
}
