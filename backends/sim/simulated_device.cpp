#include "backends/sim/simulated_device.h"

#include "journal/event_vocabulary.h"

void SimulatedDevice::Arrive(const EVENTMSG& record, bool injected) {
    const UINT key = VirtualKeyOf(record);
    if (record.message >= WM_KEYFIRST && record.message <= WM_KEYLAST &&
        (key == VK_CONTROL || key == VK_LCONTROL || key == VK_RCONTROL))
        controlHeld_ = record.message == WM_KEYDOWN || record.message == WM_SYSKEYDOWN;
    if (!capturing_)
        return;
    arrived_.push_back(CapturedInput{record, injected, controlHeld_});
    if (!holding_)
        Deliver();
}

void SimulatedDevice::Deliver() {
    while (!arrived_.empty() && listener_) {
        const Arrival next = arrived_.front();
        arrived_.pop_front();
        if (const auto* mark = std::get_if<std::uint32_t>(&next))
            listener_->OnMark(*mark);
        else
            listener_->OnInput(std::get<CapturedInput>(next));
    }
}

void SimulatedDevice::Lose() {
    if (listener_)
        listener_->OnLost();
}

bool SimulatedDevice::Open(Use) {
    if (failingOpenings_ > 0) {
        --failingOpenings_;
        return false;
    }
    open_ = true;
    return true;
}

void SimulatedDevice::Close() {
    StopCapture();
    open_ = false;
}

std::optional<std::uint32_t> SimulatedDevice::StartCapture() {
    if (!open_)
        return std::nullopt;
    capturing_ = true;
    arrived_.push_back(++marks_);
    return marks_;
}

void SimulatedDevice::StopCapture() {
    capturing_ = false;
    arrived_.clear();
}
