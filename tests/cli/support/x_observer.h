// What reaches an X server, seen from outside the program under test: a RECORD context on
// connections of its own that keeps every key, button and motion event with the server's
// time stamp.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/record.h>

#include <chrono>
#include <functional>
#include <vector>

struct ObservedEvent {
    int type;           // KeyPress, KeyRelease, ButtonPress, ButtonRelease, MotionNotify
    unsigned detail;    // keycode or button
    unsigned long time; // server time stamp, ms
    int x, y;           // root position
};

class XObserver {
public:
    // On the display named by DISPLAY; throws when it cannot record.
    XObserver();
    ~XObserver();
    XObserver(const XObserver&) = delete;
    XObserver& operator=(const XObserver&) = delete;

    // Takes in what the server has sent, waiting up to `timeout` for the first of it.
    void Pump(std::chrono::milliseconds timeout);
    // Pumps until `done` holds or `timeout` passes; returns whether it holds.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

    const std::vector<ObservedEvent>& Events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    static void Received(char* closure, XRecordInterceptData* data);

    Display* control_ = nullptr;
    Display* data_ = nullptr;
    unsigned long context_ = 0;
    std::vector<ObservedEvent> events_;
};

// The test's own connection to the display, for injecting input and asking what is held.
class XInput {
public:
    XInput();
    ~XInput();
    XInput(const XInput&) = delete;
    XInput& operator=(const XInput&) = delete;

    Display* display() const { return display_; }
    unsigned Keycode(unsigned long keysym) const;
    void Key(unsigned long keysym, bool down);
    void Tap(unsigned long keysym);
    void Button(unsigned button, bool down);
    void MoveTo(int x, int y);
    void Sync();
    // Keycodes the server holds down now.
    std::vector<unsigned> HeldKeys() const;
    // Pointer buttons held now, as the state mask of XQueryPointer.
    unsigned HeldButtonMask() const;

private:
    Display* display_;
};
