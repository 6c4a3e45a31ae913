// cut: a span of a recording that plays by itself. What is pressed before the span is not let
// go of inside it, and what the span presses and leaves down goes up at its end.
#include "cli/recording_tools/held_input.h"
#include "cli/recording_tools/record_tool.h"
#include "cli/recording_tools/tool_commands.h"

namespace {

class CutTool : public RecordTool {
public:
    CutTool(std::uint32_t from, std::uint32_t to) : from_(from), to_(to) {}

    void Add(const EventRecord& record, RecordOutput& out) override {
        const bool inSpan = record.time >= from_ && record.time <= to_;
        const bool releasesWhatCameBefore = PressKindOf(record) == PressKind::Release &&
                                            !inside_.Holds(record) && whole_.Holds(record);
        whole_.Add(record);
        if (!inSpan || releasesWhatCameBefore)
            return;
        EventRecord kept = record;
        kept.time -= from_;
        out.Put(kept);
        inside_.Add(kept);
        lastTime_ = kept.time;
    }

    // The incomplete record at the end is no record of the span.
    void EndInput(std::span<const std::uint8_t>, bool, RecordOutput& out) override {
        for (const EventRecord& release : inside_.Releases(lastTime_))
            out.Put(release);
    }

private:
    std::uint32_t from_;
    std::uint32_t to_;
    // What the whole recording holds so far, and what the span itself holds.
    HeldInput whole_;
    HeldInput inside_;
    std::uint32_t lastTime_ = 0;
};

} // namespace

void CutCommand(const std::string& file, std::uint32_t fromMs, std::uint32_t toMs,
                const std::string& out) {
    WriteToolOutput({file}, out, [=] { return std::make_unique<CutTool>(fromMs, toMs); });
}
