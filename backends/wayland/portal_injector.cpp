#include "backends/wayland/portal_injector.h"

#include "journal/event_vocabulary.h"
#include "keys/key_map.h"
#include "keys/virtual_key_names.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

// Linux input event codes.
constexpr int KeyLeftShift = 42;
constexpr int ButtonLeft = 0x110;
constexpr int ButtonRight = 0x111;
constexpr int ButtonMiddle = 0x112;
constexpr int ButtonSide = 0x113;
constexpr int ButtonTask = 0x117;

// KDE's portal plays a discrete step as a smooth scroll of that many units, and clients take
// 10 units for one notch; GNOME's plays a step as one notch. The portal chooses its desktop
// side by XDG_CURRENT_DESKTOP, and so does this.
int WheelStepOnThisDesktop() {
    const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
    return desktop && std::strstr(desktop, "KDE") ? 10 : 1;
}

// The kernel's code of a button.
int InputCodeOf(const ButtonChange& change) {
    switch (change.button) {
    case MouseButton::Left:
        return ButtonLeft;
    case MouseButton::Right:
        return ButtonRight;
    case MouseButton::Middle:
        return ButtonMiddle;
    case MouseButton::Side:
        break;
    }
    return ButtonSide - 1 + static_cast<int>(change.side);
}

} // namespace

PortalInjector::PortalInjector(RemoteDesktopPortal& portal)
    : portal_(portal), wheelStep_(WheelStepOnThisDesktop()) {}

void PortalInjector::WarmUp() {
    portal_.KeyboardKeycode(KeyLeftShift, true);
    portal_.KeyboardKeycode(KeyLeftShift, false);
    portal_.PointerMotion(1, 0);
    portal_.PointerMotion(-1, 0);
    portal_.Flush();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
}

void PortalInjector::Play(const EVENTMSG& record) {
    if (const auto change = ButtonChangeOf(record)) {
        MoveTo(PointerXOf(record), PointerYOf(record));
        Button(InputCodeOf(*change), change->down);
        return;
    }
    switch (record.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
        PlayKey(record);
        break;
    case WM_MOUSEMOVE:
        MoveTo(PointerXOf(record), PointerYOf(record));
        break;
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL: {
        MoveTo(PointerXOf(record), PointerYOf(record));
        const WheelDirection direction = WheelDirectionOf(record);
        // Positive steps go down and right.
        const bool backwards = direction == WheelDirection::Up || direction == WheelDirection::Left;
        portal_.PointerAxisDiscrete(IsHorizontal(direction), backwards ? -wheelStep_ : wheelStep_);
        break;
    }
    default:
        break; // unknown to this player: skipped
    }
}

void PortalInjector::PlayKey(const EVENTMSG& record) {
    const bool down = IsKeyDownMessage(record.message);
    if (const PhysicalKey* key = PhysicalKeyByScanCode(ScanCodeOf(record), IsExtendedKey(record))) {
        const int code = key->inputCode;
        if (!down && !keycodesHeld_.count(code))
            return; // a key the playback never pressed: the user may hold it
        portal_.KeyboardKeycode(code, down);
        if (down)
            keycodesHeld_.insert(code);
        else
            keycodesHeld_.erase(code);
        return;
    }
    const auto keysym = static_cast<int>(KeysymForVirtualKey(VirtualKeyOf(record)));
    if (keysym == 0 || (!down && !keysymsHeld_.count(keysym)))
        return;
    // Played all the same: the desktop's layout may be another than the one read here.
    if (down && layout_.Ready() && !layout_.Types(static_cast<unsigned long>(keysym)))
        leftOut_.insert(VirtualKeyOf(record));
    portal_.KeyboardKeysym(keysym, down);
    if (down)
        keysymsHeld_.insert(keysym);
    else
        keysymsHeld_.erase(keysym);
}

void PortalInjector::MoveTo(int x, int y) {
    const std::vector<PortalStream>& streams = portal_.Streams();
    if (streams.empty())
        return;
    // The monitor that holds the point, else the first, with the point kept inside it.
    const PortalStream* target = &streams.front();
    for (const PortalStream& stream : streams)
        if (x >= stream.x && x < stream.x + stream.width && y >= stream.y &&
            y < stream.y + stream.height)
            target = &stream;
    const int localX = std::clamp(x - target->x, 0, std::max(target->width - 1, 0));
    const int localY = std::clamp(y - target->y, 0, std::max(target->height - 1, 0));
    portal_.PointerMotionAbsolute(target->node, localX, localY);
}

void PortalInjector::Button(int button, bool down) {
    if (button < ButtonLeft || button > ButtonTask || (!down && !buttonsHeld_.count(button)))
        return;
    portal_.PointerButton(button, down);
    if (down)
        buttonsHeld_.insert(button);
    else
        buttonsHeld_.erase(button);
}

std::string PortalInjector::TakeLeftOut() {
    if (leftOut_.empty())
        return {};
    std::string names;
    for (const UINT key : leftOut_) {
        const std::string_view name = VirtualKeyName(key);
        names += (names.empty() ? "" : ", ") +
                 (name.empty() ? "VK " + std::to_string(key) : std::string(name));
    }
    const std::size_t count = leftOut_.size();
    leftOut_.clear();
    return "the keyboard layout has no key for " + names + ", so the desktop may have dropped " +
           (count == 1 ? "it" : "them");
}

void PortalInjector::ReleaseAll() {
    for (const int code : keycodesHeld_)
        portal_.KeyboardKeycode(code, false);
    for (const int keysym : keysymsHeld_)
        portal_.KeyboardKeysym(keysym, false);
    for (const int button : buttonsHeld_)
        portal_.PointerButton(button, false);
    keycodesHeld_.clear();
    keysymsHeld_.clear();
    buttonsHeld_.clear();
    portal_.Flush();
}
