// concat: recordings one after another, as appending to a recording continues it.
#include "base/exception.h"
#include "cli/check.h"
#include "cli/recording_tools/record_tool.h"
#include "cli/recording_tools/tool_commands.h"

namespace {

class ConcatTool : public RecordTool {
public:
    explicit ConcatTool(const std::vector<std::string>& inputs) : inputs_(inputs) {}

    void Add(const EventRecord& record, RecordOutput& out) override {
        ++records_;
        const std::uint64_t time = std::uint64_t(record.time) + offset_;
        // A time moved past the last one played in order would be played at once, as a time
        // before the start is. The first recording's times stay as they are.
        if (offset_ > 0 && time >= FirstWrappedTime)
            throw Exception(inputs_[input_] + ": record " + std::to_string(records_) + " (" +
                            std::to_string(record.time) + " ms) would lie at " +
                            std::to_string(time) + " ms after the recordings before it, past " +
                            "the largest time a recording plays in order (" +
                            std::to_string(FirstWrappedTime - 1) + " ms)");
        EventRecord moved = record;
        moved.time = std::uint32_t(time);
        out.Put(moved);
        last_ = moved.time;
    }

    void EndInput(std::span<const std::uint8_t> tail, bool last, RecordOutput& out) override {
        if (!tail.empty() && !last)
            throw Exception(inputs_[input_] + ": its last " + std::to_string(tail.size()) +
                            " bytes are an incomplete record, which would shift every record " +
                            "after it (belvo-rec repair drops it)");
        out.PutBytes(tail);
        offset_ = last_;
        records_ = 0;
        ++input_;
    }

private:
    const std::vector<std::string>& inputs_;
    std::size_t input_ = 0;
    std::uint64_t records_ = 0;
    std::uint32_t offset_ = 0;
    std::uint32_t last_ = 0;
};

} // namespace

void ConcatCommand(const std::vector<std::string>& inputs, const std::string& out) {
    WriteToolOutput(inputs, out, [&inputs] { return std::make_unique<ConcatTool>(inputs); });
}
