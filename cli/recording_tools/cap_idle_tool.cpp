// cap-idle: no pause longer than a given one; what follows a shortened pause moves up by what
// was taken out of it.
#include "cli/check.h"
#include "cli/recording_tools/record_tool.h"
#include "cli/recording_tools/tool_commands.h"

#include <algorithm>

namespace {

class CapIdleTool : public RecordTool {
public:
    explicit CapIdleTool(std::uint32_t max) : max_(max) {}

    void Add(const EventRecord& record, RecordOutput& out) override {
        EventRecord moved = record;
        // A time before the start is played at once wherever it is: it stays as it was.
        if (record.time < FirstWrappedTime) {
            // A time that goes back keeps its step back, down to 0 at most.
            moved.time = record.time >= previous_
                             ? previousMoved_ + std::min(record.time - previous_, max_)
                             : previousMoved_ - std::min(previous_ - record.time, previousMoved_);
            previous_ = record.time;
            previousMoved_ = moved.time;
        }
        out.Put(moved);
    }

    void EndInput(std::span<const std::uint8_t> tail, bool, RecordOutput& out) override {
        out.PutBytes(tail);
    }

private:
    std::uint32_t max_;
    // The pause before the first record counts from 0.
    std::uint32_t previous_ = 0;
    std::uint32_t previousMoved_ = 0;
};

} // namespace

void CapIdleCommand(const std::string& file, std::uint32_t maxMs, const std::string& out) {
    WriteToolOutput({file}, out, [=] { return std::make_unique<CapIdleTool>(maxMs); });
}
