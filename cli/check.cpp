#include "cli/check.h"

#include "cli/message_names.h"
#include "cli/record_description.h"
#include "cli/record_reader.h"
#include "journal/event_vocabulary.h"

#include <string_view>

namespace {

std::string At(std::uint64_t index, const EventRecord& e) {
    return "record " + std::to_string(index + 1) + " (" + std::to_string(e.time) + " ms): ";
}

// Keys held when the recording was ended with Ctrl+Break: the chord itself.
bool IsPartOfCtrlBreak(UINT virtualKey) {
    return virtualKey == VK_CANCEL || virtualKey == VK_CONTROL || virtualKey == VK_LCONTROL ||
           virtualKey == VK_RCONTROL;
}

} // namespace

std::optional<std::string> RecordingCheck::LengthFinding(std::uint64_t size) {
    if (size == 0)
        return "the recording is empty";
    if (const std::uint64_t tail = size % sizeof(EventRecord))
        return "its length, " + std::to_string(size) +
               " bytes, is not a multiple of 20: the last " + std::to_string(tail) +
               " bytes are an incomplete record, never played";
    return std::nullopt;
}

void RecordingCheck::Add(const EventRecord& e) {
    const std::uint64_t i = count_++;
    last_ = e;
    if (MessageName(e.message).empty())
        report_(At(i, e) + "unknown message " + MessageText(e.message) + ", skipped on playback");
    if (e.time >= FirstWrappedTime) {
        report_(At(i, e) + "the time lies before the start of the recording; played at once");
    } else {
        if (previous_ && e.time < previous_->time)
            report_(At(i, e) + "the time goes back from " + std::to_string(previous_->time) +
                    " ms of record " + std::to_string(previousIndex_ + 1));
        previous_ = e;
        previousIndex_ = i;
    }
    if (IsKeyMessage(e.message)) {
        const UINT key = VirtualKeyOf(e);
        if (IsKeyDownMessage(e.message))
            keys_.try_emplace(key, Pressed{i, e, "key " + KeyLabel(e)});
        else
            Released(e, keys_, key);
    } else if (const auto button = ButtonChangeOf(e)) {
        const std::string name = ButtonName(*button);
        if (button->down)
            buttons_.try_emplace(name, Pressed{i, e, name});
        else
            Released(e, buttons_, name);
    }
}

// A release that comes days after its press: a time that jumped holds the key that long.
template <typename Name>
void RecordingCheck::Released(const EventRecord& e, std::map<Name, Pressed>& held,
                              const Name& name) {
    const auto pressed = held.find(name);
    if (pressed == held.end())
        return;
    const EventRecord& down = pressed->second.event;
    if (e.time < FirstWrappedTime && down.time < FirstWrappedTime && e.time >= down.time &&
        e.time - down.time >= OneDay) {
        const DWORD days = (e.time - down.time) / OneDay;
        report_(At(count_ - 1, e) + pressed->second.what + " is released " + std::to_string(days) +
                (days == 1 ? " day" : " days") + " after its press at record " +
                std::to_string(pressed->second.index + 1));
    }
    held.erase(pressed);
}

void RecordingCheck::Finish() {
    const bool endsWithCtrlBreak =
        last_ && IsKeyDownMessage(last_->message) && VirtualKeyOf(*last_) == VK_CANCEL;
    if (endsWithCtrlBreak)
        std::erase_if(keys_, [](const auto& held) { return IsPartOfCtrlBreak(held.first); });
    std::map<std::uint64_t, const Pressed*> held;
    for (const auto& [key, pressed] : keys_)
        held.emplace(pressed.index, &pressed);
    for (const auto& [name, pressed] : buttons_)
        held.emplace(pressed.index, &pressed);
    for (const auto& [index, pressed] : held)
        report_(At(index, pressed->event) + pressed->what + " is pressed and never released");
}

std::vector<std::string> CheckRecording(std::span<const std::uint8_t> recording) {
    std::vector<std::string> findings;
    if (const auto length = RecordingCheck::LengthFinding(recording.size()))
        findings.push_back(*length);
    if (recording.empty())
        return findings;
    RecordingCheck check([&findings](const std::string& finding) { findings.push_back(finding); });
    RecordSplitter records;
    records.Add(recording, [&check](const EventRecord& record) { check.Add(record); });
    check.Finish();
    return findings;
}
