#include "cli/check.h"

#include "cli/message_names.h"
#include "cli/record_description.h"
#include "cli/record_reader.h"
#include "journal/event_vocabulary.h"

#include <map>
#include <string_view>

namespace {

constexpr DWORD FirstWrappedTime = 0x80000000u;

std::string At(std::size_t index, const EventRecord& e) {
    return "record " + std::to_string(index + 1) + " (" + std::to_string(e.time) + " ms): ";
}

struct Pressed {
    std::size_t index;
    EventRecord event;
    std::string what;
};

bool EndsWithCtrlBreak(const std::vector<EventRecord>& records) {
    return !records.empty() && IsKeyDownMessage(records.back().message) &&
           VirtualKeyOf(records.back()) == VK_CANCEL;
}

// Keys held when the recording was ended with Ctrl+Break: the chord itself.
bool IsPartOfCtrlBreak(UINT virtualKey) {
    return virtualKey == VK_CANCEL || virtualKey == VK_CONTROL || virtualKey == VK_LCONTROL ||
           virtualKey == VK_RCONTROL;
}

} // namespace

std::vector<std::string> CheckRecording(std::span<const std::uint8_t> recording) {
    std::vector<std::string> findings;
    if (recording.empty()) {
        findings.push_back("the recording is empty");
        return findings;
    }
    const std::vector<EventRecord> records = WholeRecords(recording);
    if (const std::size_t tail = recording.size() % sizeof(EventRecord))
        findings.push_back("its length, " + std::to_string(recording.size()) +
                           " bytes, is not a multiple of 20: the last " + std::to_string(tail) +
                           " bytes are an incomplete record, never played");

    // Held keys by virtual-key code, held buttons by name; the first press counts.
    std::map<UINT, Pressed> keys;
    std::map<std::string, Pressed> buttons;
    const EventRecord* previous = nullptr;
    std::size_t previousIndex = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const EventRecord& e = records[i];
        if (MessageName(e.message).empty())
            findings.push_back(At(i, e) + "unknown message " + MessageText(e.message) +
                               ", skipped on playback");
        if (e.time >= FirstWrappedTime) {
            findings.push_back(At(i, e) +
                               "the time lies before the start of the recording; played at once");
        } else {
            if (previous && e.time < previous->time)
                findings.push_back(At(i, e) + "the time goes back from " +
                                   std::to_string(previous->time) + " ms of record " +
                                   std::to_string(previousIndex + 1));
            previous = &e;
            previousIndex = i;
        }
        if (IsKeyMessage(e.message)) {
            const UINT key = VirtualKeyOf(e);
            if (IsKeyDownMessage(e.message))
                keys.try_emplace(key, Pressed{i, e, "key " + KeyLabel(e)});
            else
                keys.erase(key);
        } else if (const auto button = ButtonChangeOf(e)) {
            if (button->down)
                buttons.try_emplace(button->name, Pressed{i, e, button->name});
            else
                buttons.erase(button->name);
        }
    }

    if (EndsWithCtrlBreak(records))
        std::erase_if(keys, [](const auto& held) { return IsPartOfCtrlBreak(held.first); });
    std::map<std::size_t, const Pressed*> held;
    for (const auto& [key, pressed] : keys)
        held.emplace(pressed.index, &pressed);
    for (const auto& [name, pressed] : buttons)
        held.emplace(pressed.index, &pressed);
    for (const auto& [index, pressed] : held)
        findings.push_back(At(index, pressed->event) + pressed->what +
                           " is pressed and never released");
    return findings;
}
