#include "backends/windows/windows_input_device.h"

#include "backends/windows/input_sender.h"
#include "journal/event_vocabulary.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// The low-level hooks name the left and right modifier keys; key messages, and so the
// journal's records, name them together.
UINT Generic(UINT virtualKey) {
    switch (virtualKey) {
    case VK_LSHIFT:
    case VK_RSHIFT:
        return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL:
        return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU:
        return VK_MENU;
    default:
        return virtualKey;
    }
}

// The button as InputSender numbers it: 1 left, 2 right, 3 middle, 4 and 5 the X buttons.
int SenderButtonOf(const ButtonChange& change) {
    switch (change.button) {
    case MouseButton::Left:
        return 1;
    case MouseButton::Right:
        return 2;
    case MouseButton::Middle:
        return 3;
    case MouseButton::Side:
        break;
    }
    return change.side == 2 ? 5 : 4;
}

} // namespace

WindowsInputDevice::~WindowsInputDevice() {
    Close();
}

void WindowsInputDevice::Close() {
    ReleaseHeld();
    StopCapture();
}

std::optional<std::uint32_t> WindowsInputDevice::StartCapture() {
    if (!input_.Installed()) {
        if (!input_.Install()) {
            problem_ = "the system refused the low-level input hooks";
            return std::nullopt;
        }
        watch_ = loop_.WatchReadable(input_.Arrived(), [this] { Deliver(); });
    }
    problem_.clear();
    // What the hooks hold was made before the mark.
    Deliver();
    if (listener_)
        listener_->OnMark(++marks_);
    return marks_;
}

void WindowsInputDevice::StopCapture() {
    watch_.reset();
    input_.Remove();
}

void WindowsInputDevice::Deliver() {
    for (const LowLevelEvent& event : input_.Take()) {
        const UINT message = event.message;
        if (IsKeyMessage(message)) {
            const UINT key = Generic(event.virtualKey);
            if (key == VK_CONTROL)
                controlDown_ = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
            const EVENTMSG record{message, KeyParamL(event.scanCode, key),
                                  KeyParamH(event.scanCode, event.extended), event.tick, 0};
            if (listener_)
                listener_->OnInput(CapturedInput{record, event.ownInjection, controlDown_});
            continue;
        }
        EVENTMSG record{message, PointerParam(event.x), PointerParam(event.y), event.tick, 0};
        int count = 1;
        if (message == WM_XBUTTONDOWN || message == WM_XBUTTONUP) {
            record.hwnd = TagSideButton(static_cast<unsigned>(event.mouseData));
        } else if (message == WM_MOUSEWHEEL || message == WM_MOUSEHWHEEL) {
            const bool forward = event.mouseData > 0;
            const WheelDirection direction =
                message == WM_MOUSEHWHEEL ? (forward ? WheelDirection::Right : WheelDirection::Left)
                                          : (forward ? WheelDirection::Up : WheelDirection::Down);
            record.hwnd = TagWheel(direction);
            // A fine wheel's part of a notch is still one.
            count = std::max(1, std::abs(event.mouseData) / 120);
        }
        for (int i = 0; i < count && listener_; ++i)
            listener_->OnInput(CapturedInput{record, event.ownInjection, controlDown_});
    }
}

void WindowsInputDevice::Inject(const EVENTMSG& event) {
    if (IsKeyMessage(event.message)) {
        Key(event);
        return;
    }
    if (const auto change = ButtonChangeOf(event)) {
        Button(SenderButtonOf(*change), change->down, event);
        return;
    }
    if (event.message == WM_MOUSEMOVE) {
        Sent(InputSender::MoveTo(PointerXOf(event), PointerYOf(event)));
    } else if (event.message == WM_MOUSEWHEEL || event.message == WM_MOUSEHWHEEL) {
        const WheelDirection direction = WheelDirectionOf(event);
        Sent(InputSender::MoveTo(PointerXOf(event), PointerYOf(event)));
        Sent(InputSender::Wheel(IsHorizontal(direction), direction == WheelDirection::Up ||
                                                             direction == WheelDirection::Right));
    }
}

void WindowsInputDevice::Key(const EVENTMSG& event) {
    const bool down = IsKeyDownMessage(event.message);
    const std::tuple<UINT, UINT, bool> key{VirtualKeyOf(event), ScanCodeOf(event),
                                           IsExtendedKey(event)};
    // A key the playback never pressed is not let go of: the user may hold it.
    if (!down && !keysHeld_.count(key))
        return;
    Sent(InputSender::Key(std::get<0>(key), std::get<1>(key), std::get<2>(key), down));
    if (down)
        keysHeld_.insert(key);
    else
        keysHeld_.erase(key);
}

void WindowsInputDevice::Button(int button, bool down, const EVENTMSG& event) {
    Sent(InputSender::MoveTo(PointerXOf(event), PointerYOf(event)));
    if (!down && !buttonsHeld_.count(button))
        return;
    Sent(InputSender::Button(button, down));
    if (down)
        buttonsHeld_.insert(button);
    else
        buttonsHeld_.erase(button);
}

void WindowsInputDevice::Sent(bool taken) {
    if (!taken && !refused_) {
        refused_ = true;
        problem_ = "Windows refused the played input (a window running as administrator "
                   "may have the focus)";
        NoteElevatedWindow();
    }
}

void WindowsInputDevice::NoteElevatedWindow() {
    if (elevatedWindowNamed_)
        return;
    notice_ = ElevatedWindowWarning(*probe_);
    elevatedWindowNamed_ = !notice_.empty();
}

bool WindowsInputDevice::Flush() {
    return !std::exchange(refused_, false);
}

void WindowsInputDevice::ReleaseHeld() {
    for (const auto& [virtualKey, scanCode, extended] : keysHeld_)
        InputSender::Key(virtualKey, scanCode, extended, false);
    for (const int button : buttonsHeld_)
        InputSender::Button(button, false);
    keysHeld_.clear();
    buttonsHeld_.clear();
}
