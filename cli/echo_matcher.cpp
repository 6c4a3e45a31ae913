#include "cli/echo_matcher.h"

#include "cli/record_description.h"
#include "journal/event_record.h"
#include "journal/event_vocabulary.h"

namespace {

// How far among the waiting events of its kind an echo is looked for.
constexpr std::size_t Window = 8;

enum class Kind { Key, Button, Move, Wheel, Other };

Kind KindOf(const EVENTMSG& event) {
    if (event.message >= WM_KEYFIRST && event.message <= WM_KEYLAST)
        return Kind::Key;
    if (event.message == WM_MOUSEMOVE)
        return Kind::Move;
    if (event.message == WM_MOUSEWHEEL || event.message == WM_MOUSEHWHEEL)
        return Kind::Wheel;
    if (ButtonChangeOf(event))
        return Kind::Button;
    return Kind::Other;
}

} // namespace

std::string Difference(const EVENTMSG& played, const EVENTMSG& echo) {
    std::string changed;
    const auto add = [&changed](const std::string& what) {
        changed += (changed.empty() ? "" : ", ") + what;
    };
    switch (KindOf(played)) {
    case Kind::Key:
        if (played.message != echo.message || VirtualKeyOf(played) != VirtualKeyOf(echo))
            add(DescribeRecord(RecordOf(echo)));
        return changed;
    case Kind::Button: {
        const std::optional<ButtonChange> a = ButtonChangeOf(played);
        const std::optional<ButtonChange> b = ButtonChangeOf(echo);
        if (!b || a->button != b->button || a->side != b->side || a->down != b->down)
            add(b ? ButtonName(*b) + (b->down ? " down" : " up") : "no button");
        break;
    }
    case Kind::Wheel:
        if (echo.message != played.message || WheelDirectionOf(echo) != WheelDirectionOf(played))
            add(DescribeRecord(RecordOf(echo)));
        break;
    default:
        break;
    }
    if (PointerXOf(played) != PointerXOf(echo) || PointerYOf(played) != PointerYOf(echo))
        add("position " + PointerPosition(RecordOf(echo)));
    return changed;
}

void EchoMatcher::Played(const PlayedEvent& played) {
    // Input the desktop has no such event for (an unknown message) makes no echo.
    if (KindOf(played.event) == Kind::Other) {
        report_(Verdict{played, std::nullopt, {}});
        return;
    }
    waiting_.push_back(played);
}

void EchoMatcher::Echo(const EVENTMSG& echo, DWORD tick) {
    const Kind kind = KindOf(echo);
    const auto oldestOfKind = [this, kind] {
        std::size_t index = 0;
        while (KindOf(waiting_[index].event) != kind)
            ++index;
        return index;
    };
    std::size_t looked = 0;
    for (const PlayedEvent& waiting : waiting_) {
        if (KindOf(waiting.event) != kind)
            continue;
        ++looked;
        if (Difference(waiting.event, echo).empty()) {
            // Those of its kind before it made no input.
            for (std::size_t missed = 1; missed < looked; ++missed)
                Answer(oldestOfKind(), std::nullopt, {});
            Answer(oldestOfKind(), tick, {});
            return;
        }
        if (looked == Window)
            break;
    }
    // An echo of a kind that nothing waits for (the player's own move to a button's place)
    // answers nothing.
    if (looked > 0) {
        const std::size_t oldest = oldestOfKind();
        Answer(oldest, tick, Difference(waiting_[oldest].event, echo));
    }
}

void EchoMatcher::Expire(DWORD now) {
    while (!waiting_.empty() && static_cast<std::int32_t>(now - waiting_.front().playedAt) >
                                    static_cast<std::int32_t>(patience_))
        Answer(0, std::nullopt, {});
}

void EchoMatcher::Finish() {
    while (!waiting_.empty())
        Answer(0, std::nullopt, {});
}

void EchoMatcher::Answer(std::size_t index, std::optional<DWORD> arrivedAt, std::string changed) {
    const PlayedEvent played = waiting_[index];
    waiting_.erase(waiting_.begin() + static_cast<long>(index));
    report_(Verdict{played, arrivedAt, std::move(changed)});
}
