// The test's own connection to the display: input made with XTEST, as a user's keyboard and
// mouse make it, and the server's state read back. It is separate from the connections of
// the program under test, and lets go of whatever it still holds down when it closes.
#pragma once

#include <X11/Xlib.h>

#include <set>
#include <string>
#include <vector>

class TestDisplay {
public:
    // `name` empty: the display named by DISPLAY. Throws when it cannot connect.
    explicit TestDisplay(const std::string& name = {});
    ~TestDisplay();
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;

    Display* Get() const { return display_; }
    void Close();

    // `delay`: the server waits this many milliseconds before making the event.
    void Key(unsigned keycode, bool down, unsigned long delay = 0);
    void Tap(unsigned keycode);
    // The user's Ctrl+key (Ctrl+Esc, Ctrl+Break with the Pause key): left Control held
    // around a tap of `keycode`, then sent.
    void TapWithControl(unsigned keycode);
    void Button(unsigned button, bool down, unsigned long delay = 0);
    void Click(unsigned button);
    void Move(int x, int y, unsigned long delay = 0);
    void Sync();

    // The keycodes and pointer buttons (as XQueryPointer's state mask) the server holds down.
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
