// What reaches the X server, seen from outside the program under test: a RECORD context, on
// connections of its own, that keeps every key, button and motion event with the server's
// time stamp.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/record.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

// One input event as it reached the server.
struct Observed {
    int type;        // KeyPress, KeyRelease, ButtonPress, ButtonRelease, MotionNotify
    unsigned detail; // keycode or button; 0 for motion
    int x;           // root position
    int y;
    Time time; // the server's time stamp, ms
    // Mouse events compare their positions, key events do not.
    bool operator==(const Observed& other) const {
        const bool key = type == KeyPress || type == KeyRelease;
        return type == other.type && detail == other.detail &&
               (key || (x == other.x && y == other.y));
    }
};

inline std::ostream& operator<<(std::ostream& out, const Observed& event) {
    return out << "{type " << event.type << ", " << event.detail << " at " << event.x << ","
               << event.y << " t " << event.time << "}";
}

class InputObserver {
public:
    // On the display of that name (empty: the one named by DISPLAY); it sees every event
    // from the moment it is made. Throws when that display cannot record.
    explicit InputObserver(const std::string& displayName = {});
    ~InputObserver();
    InputObserver(const InputObserver&) = delete;
    InputObserver& operator=(const InputObserver&) = delete;

    // Takes in what the server has sent, waiting up to `wait` for it to come.
    void Pump(std::chrono::milliseconds wait = std::chrono::milliseconds(0));
    // Pumps until `done` holds or `timeout` passes; returns whether it holds.
    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout);

    std::vector<Observed> events;

private:
    static void OnRecorded(XPointer self, XRecordInterceptData* data);
    void Release();

    Display* control_ = nullptr;
    Display* data_ = nullptr;
    XRecordContext context_ = 0;
    bool started_ = false;
    bool ended_ = false;
};
