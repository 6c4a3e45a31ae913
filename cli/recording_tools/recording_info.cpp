// info: what a recording holds, in a few lines, read record by record.
#include "cli/check.h"
#include "cli/record_reader.h"
#include "cli/recording_io.h"
#include "cli/recording_tools/held_input.h"
#include "cli/recording_tools/tool_commands.h"
#include "journal/event_vocabulary.h"

#include <algorithm>
#include <ostream>

namespace {

// Bounding box of pointer positions; it starts as the first point seen, so its fields need no
// defaults.
struct Extent {
    int minX, maxX, minY, maxY;
    void Add(int x, int y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

// The longest pause so far: its length in ms, the number of the record that ends it, and that
// record's time.
struct Pause {
    std::uint32_t length = 0;
    std::uint64_t before = 0; // the record it ends at, from 1
    std::uint32_t at = 0;
};

class RecordingInfo {
public:
    void Add(const EventRecord& record) {
        ++records_;
        held_.Add(record);
        const PressKind press = PressKindOf(record);
        // Key messages are split by PressKindOf, so a key message that is not a press counts as a
        // release.
        if (IsKeyMessage(record.message))
            ++(press == PressKind::Press ? keyPresses_ : keyReleases_);
        else if (press != PressKind::Neither)
            ++(press == PressKind::Press ? buttonPresses_ : buttonReleases_);
        else if (record.message == WM_MOUSEMOVE)
            ++moves_;
        else if (record.message == WM_MOUSEWHEEL || record.message == WM_MOUSEHWHEEL)
            ++wheels_;
        else
            ++unknown_;
        if (IsMouseRecord(record)) {
            const int x = PointerXOf(record), y = PointerYOf(record);
            // The first mouse record seeds the box with its own point, and Add then leaves that
            // box unchanged.
            extent_ = extent_.value_or(Extent{x, x, y, y});
            extent_->Add(x, y);
        }
        // Times before the start are played at once: they make no pause and end none.
        if (record.time >= FirstWrappedTime)
            return;
        // Only a strictly longer gap replaces the longest, so the earlier one wins a tie, and a
        // time that goes back makes no pause. E.g. times 0, 500, 300, 900: the gaps are 0, then
        // 500; 300 is skipped; 900 gives 400, so the longest is 500 before record 2.
        if (record.time >= previous_ && (!pause_ || record.time - previous_ > pause_->length))
            pause_ = Pause{record.time - previous_, records_, record.time};
        // previous_ never steps back, so it holds the latest in-order time, which is also the
        // duration printed.
        previous_ = std::max(previous_, record.time);
    }

    void Print(std::ostream& out, std::size_t tail) const {
        // The duration is the largest time below FirstWrappedTime, or 0 when there is no such
        // record.
        out << "duration: " << previous_ << " ms\n";
        out << "records: " << records_ << '\n';
        // tail is the byte count of an incomplete last record, 0 when the recording ends on a
        // record boundary.
        if (tail)
            out << "incomplete record at the end: " << tail << " bytes, never played\n";
        out << "key presses: " << keyPresses_ << ", key releases: " << keyReleases_ << '\n';
        out << "pointer moves: " << moves_ << '\n';
        out << "button presses: " << buttonPresses_ << ", button releases: " << buttonReleases_
            << '\n';
        out << "wheel turns: " << wheels_ << '\n';
        out << "unknown messages: " << unknown_ << '\n';
        if (extent_)
            out << "pointer: x from " << extent_->minX << " to " << extent_->maxX << ", y from "
                << extent_->minY << " to " << extent_->maxY << '\n';
        else
            out << "pointer: no mouse records\n";
        // Names come in press order, so the longest held is listed first.
        const std::vector<std::string> held = held_.Names();
        out << "held at the end: ";
        if (held.empty())
            out << "nothing";
        for (std::size_t i = 0; i < held.size(); ++i)
            out << (i ? ", " : "") << held[i];
        out << '\n';
        if (pause_)
            out << "longest pause: " << pause_->length << " ms, before record " << pause_->before
                << " at " << pause_->at << " ms\n";
        else
            out << "longest pause: none\n";
    }

private:
    std::uint64_t records_ = 0;
    std::uint64_t keyPresses_ = 0, keyReleases_ = 0, moves_ = 0, buttonPresses_ = 0,
                  buttonReleases_ = 0, wheels_ = 0, unknown_ = 0;
    std::optional<Extent> extent_;
    HeldInput held_;
    // The pause before the first record counts from 0.
    std::uint32_t previous_ = 0;
    std::optional<Pause> pause_;
};

} // namespace

// Records go to info as they are read; the returned splitter keeps only the incomplete tail, whose
// size is all Print needs from it.
void InfoCommand(const std::string& file, std::ostream& out) {
    RecordingInfo info;
    const RecordSplitter records =
        ReadRecords(file, [&info](const EventRecord& record) { info.Add(record); });
    info.Print(out, records.Tail().size());
}
