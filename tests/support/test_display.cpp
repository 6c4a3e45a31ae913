/*
 * Wraps one Xlib connection that sends input through the XTEST extension and reads the server's
 * key, pointer and keyboard-mapping state. Key and Button add each press to keysHeld_ or
 * buttonsHeld_ and remove it on release. Close, also run by the destructor, sends a release for
 * each entry still held, syncs and disconnects, then clears display_ so that a second Close does
 * nothing. Key, Tap, Button, Click and Move only queue requests; Sync, which TapWithControl ends
 * with, sends them and waits for the server.
 */
#include "test_display.h"

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <stdexcept>

namespace {
Display* OpenDisplay(const std::string& name) {
    // An empty name passes nullptr, so Xlib uses the DISPLAY variable.
    Display* const display = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    if (!display)
        throw std::runtime_error("cannot open the test display " + name);
    return display;
}
} // namespace

TestDisplay::TestDisplay(const std::string& name) : display_(OpenDisplay(name)) {}

TestDisplay::~TestDisplay() {
    Close();
}

void TestDisplay::Close() {
    if (!display_)
        return;
    // Key and Button erase from the sets being walked, so each loop walks a copy. The releases
    // come before XSync so they reach the server before the connection closes.
    for (unsigned keycode : std::set<unsigned>(keysHeld_))
        Key(keycode, false);
    for (unsigned button : std::set<unsigned>(buttonsHeld_))
        Button(button, false);
    XSync(display_, False);
    XCloseDisplay(display_);
    display_ = nullptr;
}

void TestDisplay::Key(unsigned keycode, bool down, unsigned long delay) {
    XTestFakeKeyEvent(display_, keycode, down, delay);
    if (down)
        keysHeld_.insert(keycode);
    else
        keysHeld_.erase(keycode);
}

void TestDisplay::Tap(unsigned keycode) {
    Key(keycode, true);
    Key(keycode, false);
}

void TestDisplay::Button(unsigned button, bool down, unsigned long delay) {
    XTestFakeButtonEvent(display_, button, down, delay);
    if (down)
        buttonsHeld_.insert(button);
    else
        buttonsHeld_.erase(button);
}

void TestDisplay::TapWithControl(unsigned keycode) {
    const unsigned control = KeycodeOf(XK_Control_L);
    Key(control, true);
    Tap(keycode);
    Key(control, false);
    Sync();
}

void TestDisplay::Click(unsigned button) {
    Button(button, true);
    Button(button, false);
}

void TestDisplay::Move(int x, int y, unsigned long delay) {
    // Screen -1 makes XTest use the screen the pointer is on.
    XTestFakeMotionEvent(display_, -1, x, y, delay);
}

void TestDisplay::Sync() {
    XSync(display_, False);
}

std::vector<unsigned> TestDisplay::KeysDown() {
    char keys[32] = {};
    XQueryKeymap(display_, keys);
    std::vector<unsigned> down;
    // XQueryKeymap gives one bit per keycode in 32 bytes: keycode 37 is bit 5 of byte 4.
    for (unsigned keycode = 0; keycode < 256; ++keycode)
        if ((keys[keycode / 8] >> (keycode % 8)) & 1)
            down.push_back(keycode);
    return down;
}

unsigned TestDisplay::ButtonMask() {
    Window root = None;
    Window child = None;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &x, &y,
                  &mask);
    return mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask);
}

std::vector<KeySym> TestDisplay::KeyboardMap() {
    int minKeycode = 0;
    int maxKeycode = 0;
    XDisplayKeycodes(display_, &minKeycode, &maxKeycode);
    int perKeycode = 0;
    KeySym* const syms = XGetKeyboardMapping(display_, static_cast<KeyCode>(minKeycode),
                                             maxKeycode - minKeycode + 1, &perKeycode);
    // The mapping is flat, with perKeycode keysyms for each keycode from minKeycode on. With
    // minKeycode 8 and perKeycode 7, the keysyms of keycode 10 start at index 14.
    std::vector<KeySym> map(syms, syms + (maxKeycode - minKeycode + 1) * perKeycode);
    XFree(syms);
    return map;
}

KeyCode TestDisplay::KeycodeOf(KeySym keysym) {
    return XKeysymToKeycode(display_, keysym);
}
