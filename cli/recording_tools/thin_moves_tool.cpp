// thin-moves: fewer pointer moves where they crowd. Every other record still finds the
// pointer where the recording had it: the last move before it is kept, and so is the last
// move of all. Only the latest dropped move is held back, in case it turns out to be such a
// last one.
#include "cli/recording_tools/record_tool.h"
#include "cli/recording_tools/tool_commands.h"
#include "journal/event_vocabulary.h"

#include <cstdlib>
#include <optional>

namespace {

class ThinMovesTool : public RecordTool {
public:
    ThinMovesTool(std::uint32_t px, std::uint32_t ms) : px_(px), ms_(ms) {}

    void Add(const EventRecord& record, RecordOutput& out) override {
        if (record.message == WM_MOUSEMOVE) {
            if (kept_ && IsCloseToKept(record)) {
                heldBack_ = record;
                return;
            }
            heldBack_.reset();
            Keep(record, out);
            return;
        }
        // Keys and unknown records too: the held-back move could not come after them.
        KeepHeldBack(out);
        out.Put(record);
    }

    void EndInput(std::span<const std::uint8_t> tail, bool, RecordOutput& out) override {
        KeepHeldBack(out);
        out.PutBytes(tail);
    }

private:
    // Closer than px pixels and less than ms after the kept move; a time that goes back is
    // never close.
    bool IsCloseToKept(const EventRecord& move) const {
        if (move.time < kept_->time || move.time - kept_->time >= ms_)
            return false;
        const std::int64_t dx = std::llabs(std::int64_t(PointerXOf(move)) - PointerXOf(*kept_));
        const std::int64_t dy = std::llabs(std::int64_t(PointerYOf(move)) - PointerYOf(*kept_));
        const std::int64_t px = px_;
        return dx < px && dy < px && dx * dx + dy * dy < px * px;
    }

    void Keep(const EventRecord& move, RecordOutput& out) {
        out.Put(move);
        kept_ = move;
    }

    void KeepHeldBack(RecordOutput& out) {
        if (heldBack_)
            Keep(*heldBack_, out);
        heldBack_.reset();
    }

    std::uint32_t px_;
    std::uint32_t ms_;
    std::optional<EventRecord> kept_;
    std::optional<EventRecord> heldBack_;
};

} // namespace

void ThinMovesCommand(const std::string& file, std::uint32_t px, std::uint32_t ms,
                      const std::string& out) {
    WriteToolOutput({file}, out, [=] { return std::make_unique<ThinMovesTool>(px, ms); });
}
