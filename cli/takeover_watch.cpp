/*
 * Decides, one captured input at a time, whether the user has taken over from a playback, and
 * returns a sentence naming what they did. Input the playback injected only moves the anchor. Key
 * downs, wheel turns and button downs count at once. A plain pointer move counts only beyond
 * movePixels_ from the anchor.
 */
#include "cli/takeover_watch.h"

#include "cli/record_description.h"
#include "journal/event_record.h"
#include "journal/event_vocabulary.h"

std::optional<std::string> TakeoverWatch::Input(const CapturedInput& input) {
    const EVENTMSG& event = input.record;
    const bool pointer = event.message >= WM_MOUSEMOVE && event.message <= WM_MOUSEHWHEEL;
    const std::pair<int, int> position{PointerXOf(event), PointerYOf(event)};
    if (input.injected) {
        if (pointer)
            anchor_ = position;
        return std::nullopt;
    }
    if (IsKeyDownMessage(event.message))
        return "the user pressed key " + KeyLabel(RecordOf(event));
    if (event.message == WM_MOUSEWHEEL || event.message == WM_MOUSEHWHEEL)
        return "the user turned the " + DescribeRecord(RecordOf(event));
    if (const std::optional<ButtonChange> change = ButtonChangeOf(event); change && change->down)
        return "the user pressed the " + ButtonName(*change);
    if (event.message != WM_MOUSEMOVE)
        return std::nullopt;
    // With no anchor yet, the first real move only sets it, so a pointer the playback never placed
    // is measured from where it was first seen.
    if (!anchor_) {
        anchor_ = position;
        return std::nullopt;
    }
    const long long dx = position.first - anchor_->first;
    const long long dy = position.second - anchor_->second;
    // Squared distances in 64 bits need no square root: with movePixels_ 5, a move of (3,4) gives
    // 25 and does not count, while (4,4) gives 32 and does.
    if (dx * dx + dy * dy > static_cast<long long>(movePixels_) * movePixels_)
        return "the user moved the pointer to " + PointerPosition(RecordOf(event));
    return std::nullopt;
}
