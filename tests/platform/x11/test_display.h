// The test's own side of the display: a connection that injects input with XTEST and reads
// the server's state, and an observer that sees, through RECORD, every input event that
// reaches the server. Both are separate from the backend's connections.
#pragma once

// Qt's headers come before Xlib's, whose macros (None, Bool, Status) would break them.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <X11/Xlib.h>
#include <X11/extensions/record.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

class TestDisplay {
public:
    // `name` empty: the display named by DISPLAY.
    explicit TestDisplay(const std::string& name = {});
    // Releases whatever it still holds.
    ~TestDisplay();
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    Display* Get() const { return display_; }
    void Close();

    // `delay`: the server waits this many milliseconds before making the event.
    void Key(unsigned keycode, bool down, unsigned long delay = 0);
    void Tap(unsigned keycode);
    void Button(unsigned button, bool down, unsigned long delay = 0);
    void Click(unsigned button);
    void Move(int x, int y, unsigned long delay = 0);
    void Sync();

    std::vector<unsigned> KeysDown();
    unsigned ButtonMask();
    // Every keycode's keysyms, as the core protocol shows them.
    std::vector<KeySym> KeyboardMap();
    KeyCode KeycodeOf(KeySym keysym);

private:
    Display* display_;
    std::set<unsigned> keysHeld_;
    std::set<unsigned> buttonsHeld_;
};

#include <ostream>

// One input event as it reached the server.
struct Observed {
    int type;
    unsigned detail; // keycode or button; 0 for motion
    int x;
    int y;
    Time time;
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
    explicit InputObserver(const std::string& name = {});
    ~InputObserver();
    InputObserver(const InputObserver&) = delete;
    InputObserver& operator=(const InputObserver&) = delete;

    // Takes in what the server has sent so far, without waiting.
    void Pump();
    std::vector<Observed> events;

private:
    static void OnRecorded(XPointer self, XRecordInterceptData* data);
    Display* control_;
    Display* data_;
    XRecordContext context_ = 0;
    bool started_ = false;
    bool ended_ = false;
};

// Runs the event loop until `done` holds; false when `timeout` passed first.
template <typename Done>
bool WaitUntil(Done&& done, std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}
