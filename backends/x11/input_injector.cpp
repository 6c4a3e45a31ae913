#include "backends/x11/input_injector.h"

#include "keys/key_map.h"

#include <X11/extensions/XTest.h>

#include <algorithm>

namespace {

// An injected event comes back through RECORD within moments; one that has not after this
// long never will (the server made no event of it).
constexpr DWORD EchoLifetime = 1000;
// How far ahead in the injected events an echo is looked for.
constexpr std::size_t EchoWindow = 8;

} // namespace

void InputInjector::Begin() {
    Display* const display = connection_.Get();
    // Picks up keyboard map changes, among them the spare keycodes given back.
    connection_.ProcessEvents();
    Window root = None;
    Window child = None;
    int winX = 0;
    int winY = 0;
    unsigned int mask = 0;
    if (!XQueryPointer(display, DefaultRootWindow(display), &root, &child, &pointerX_, &pointerY_,
                       &winX, &winY, &mask))
        pointerX_ = pointerY_ = -1;
    unsigned char map[256];
    buttonCount_ = static_cast<unsigned>(XGetPointerMapping(display, map, sizeof map));
    screenWidth_ = std::max(1, DisplayWidth(display, DefaultScreen(display)));
    screenHeight_ = std::max(1, DisplayHeight(display, DefaultScreen(display)));
}

void InputInjector::Injecting() {
    if (!unsettled_)
        unsettledSince_ = NextRequest(connection_.Get());
    unsettled_ = true;
}

void InputInjector::Play(const EVENTMSG& record) {
    switch (record.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        PlayKey(record);
        break;
    case WM_MOUSEMOVE:
        // A move always moves, so that a recording plays back move for move.
        pointerX_ = pointerY_ = -1;
        MoveTo(PointerXOf(record), PointerYOf(record));
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_XBUTTONDOWN:
    case WM_XBUTTONUP:
        PlayButton(*ButtonChangeOf(record), record);
        break;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        PlayWheel(record);
        break;
    default:
        return; // unknown to this player: skipped
    }
    XFlush(connection_.Get());
}

bool InputInjector::Settle() {
    // A round trip, not just a flush: the server hands what RECORD saw of the input on only
    // when it next sends some client a reply, and the cancel chord is watched through it.
    const bool settled =
        unsettled_ ? connection_.SyncedWithoutErrorSince(unsettledSince_) : !connection_.Lost();
    unsettled_ = false;
    return settled;
}

void InputInjector::ReleaseAll() {
    for (unsigned keycode = 0; keycode < keysHeld_.size(); ++keycode)
        if (keysHeld_[keycode])
            Key(keycode, false);
    for (unsigned button = 0; button < buttonsHeld_.size(); ++button)
        if (buttonsHeld_[button])
            Button(button, false);
    Settle();
    // After the releases: a spare key goes up as the key it was lent to.
    spares_.Restore();
}

bool InputInjector::IsOwnEcho(const RawInput& input, DWORD tick) {
    while (!echoes_.empty() && static_cast<std::int32_t>(tick - echoes_.front().tick) >
                                   static_cast<std::int32_t>(EchoLifetime))
        echoes_.pop_front();
    const bool motion = input.type == MotionNotify;
    const std::size_t window = std::min(echoes_.size(), EchoWindow);
    for (std::size_t index = 0; index < window; ++index) {
        const Echo& echo = echoes_[index];
        if (echo.type == input.type && echo.detail == (motion ? 0 : input.detail) &&
            (!motion || (echo.x == input.x && echo.y == input.y))) {
            // Those before it made no event.
            echoes_.erase(echoes_.begin(), echoes_.begin() + static_cast<long>(index) + 1);
            return true;
        }
    }
    // The server repeats a key held down: the playback's, when it holds that key.
    return input.type == KeyPress && keysHeld_[input.detail];
}

void InputInjector::ExpectEcho(std::uint8_t type, std::uint8_t detail, int x, int y) {
    echoes_.push_back(Echo{type, detail, x, y, MonotonicTickCount()});
}

void InputInjector::PlayKey(const EVENTMSG& record) {
    // Only these bits mean the same in records made by every recorder.
    const UINT virtualKey = VirtualKeyOf(record);
    unsigned keycode = layout_.KeycodeFor(ScanCodeOf(record), IsExtendedKey(record), virtualKey);
    if (keycode == 0) {
        const unsigned long keysym = KeysymForVirtualKey(virtualKey);
        if (keysym != 0)
            keycode = spares_.Lend(keysym, keysHeld_);
    }
    if (keycode != 0)
        Key(keycode, IsKeyDownMessage(record.message));
}

void InputInjector::PlayButton(const ButtonChange& change, const EVENTMSG& record) {
    MoveTo(PointerXOf(record), PointerYOf(record));
    switch (change.button) {
    case MouseButton::Left:
        Button(1, change.down);
        break;
    case MouseButton::Middle:
        Button(2, change.down);
        break;
    case MouseButton::Right:
        Button(3, change.down);
        break;
    case MouseButton::Side:
        Button(FirstSideButton - 1 + change.side, change.down);
        break;
    }
}

void InputInjector::PlayWheel(const EVENTMSG& record) {
    MoveTo(PointerXOf(record), PointerYOf(record));
    const unsigned button = FirstWheelButton - 1 + static_cast<unsigned>(WheelDirectionOf(record));
    // A notch is a press and a release at once; nothing stays held.
    Button(button, true);
    Button(button, false);
}

void InputInjector::MoveTo(int x, int y) {
    if (x == pointerX_ && y == pointerY_)
        return;
    Injecting();
    ExpectEcho(MotionNotify, 0, std::clamp(x, 0, screenWidth_ - 1),
               std::clamp(y, 0, screenHeight_ - 1));
    XTestFakeMotionEvent(connection_.Get(), -1, x, y, CurrentTime);
    pointerX_ = x;
    pointerY_ = y;
}

void InputInjector::Key(unsigned keycode, bool down) {
    if (keycode >= keysHeld_.size())
        return;
    // A key the playback never pressed is not let go of: the user may hold it.
    if (!down && !keysHeld_[keycode])
        return;
    // Pressing a key it holds already makes no event to echo.
    if (down != keysHeld_[keycode])
        ExpectEcho(down ? KeyPress : KeyRelease, static_cast<std::uint8_t>(keycode));
    keysHeld_[keycode] = down;
    Injecting();
    XTestFakeKeyEvent(connection_.Get(), keycode, down ? True : False, CurrentTime);
}

void InputInjector::Button(unsigned button, bool down) {
    // The server refuses buttons the pointer does not have.
    if (button > buttonCount_ || button >= buttonsHeld_.size())
        return;
    if (!down && !buttonsHeld_[button])
        return;
    if (down != buttonsHeld_[button])
        ExpectEcho(down ? ButtonPress : ButtonRelease, static_cast<std::uint8_t>(button));
    buttonsHeld_[button] = down;
    Injecting();
    XTestFakeButtonEvent(connection_.Get(), button, down ? True : False, CurrentTime);
}
