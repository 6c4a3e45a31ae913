// repair: a recording that check passes, unknown messages aside, which are kept as they are.
// Times never go back (one that does, or lies before the start, is played at once after the
// record before it), a key or button is never held a day (a clock that jumped that far while
// it was down jumps no more), the incomplete record at the end is dropped, and what is still
// held at the end is let go of.
#include "cli/check.h"
#include "cli/message_names.h"
#include "cli/recording_tools/held_input.h"
#include "cli/recording_tools/record_tool.h"
#include "cli/recording_tools/tool_commands.h"

#include <algorithm>

namespace {

class RepairTool : public RecordTool {
public:
    void Add(const EventRecord& record, RecordOutput& out) override {
        if (MessageName(record.message).empty()) {
            out.Put(record);
            if (record.time < FirstWrappedTime)
                latest_ = std::max(latest_, record.time);
            return;
        }
        std::uint32_t time = previous_;
        if (record.time < FirstWrappedTime && record.time >= shift_)
            time = std::max(previous_, record.time - shift_);
        // What follows keeps its pauses after the one cut here.
        if (const auto pressed = held_.FirstPressTime(); pressed && time - *pressed >= OneDay) {
            const std::uint32_t latest = *pressed + OneDay - 1;
            shift_ += time - latest;
            time = latest;
        }
        EventRecord repaired = record;
        repaired.time = time;
        out.Put(repaired);
        held_.Add(repaired);
        previous_ = time;
        latest_ = std::max(latest_, time);
    }

    void EndInput(std::span<const std::uint8_t>, bool, RecordOutput& out) override {
        for (const EventRecord& release : held_.Releases(latest_))
            out.Put(release);
    }

private:
    std::uint32_t previous_ = 0;
    // The last time of all, unknown messages too: what is held goes up after everything.
    std::uint32_t latest_ = 0;
    // What was cut out of the pauses so far.
    std::uint32_t shift_ = 0;
    HeldInput held_;
};

} // namespace

void RepairCommand(const std::string& file, const std::string& out) {
    WriteToolOutput({file}, out, [] { return std::make_unique<RepairTool>(); });
}
