/*
 * Follows each event from OnPlayed, through the EchoMatcher when the desktop reports injected
 * input, to a verdict in Judge that feeds that playback's timing receipt and, with verify, a
 * finding. Playbacks stay in a map by number until they have ended and have no event awaited;
 * CloseEnded then writes their receipts in order and merges them into the total. Started must be
 * called as each playback begins, and Finish once at the end.
 */
#include "cli/playback_watch.h"

#include "cli/json_text.h"
#include "cli/record_description.h"
#include "journal/event_record.h"

#include <ostream>

PlaybackWatch::PlaybackWatch(const Player& player, Options options, std::ostream& out,
                             std::function<void(const std::string&)> takeover)
    : player_(player), options_(options), out_(out), takeover_(std::move(takeover)),
      matcher_(EchoPatienceMs, [this](const EchoMatcher::Verdict& verdict) { Judge(verdict); }),
      takeoverWatch_(options.takeoverPixels.value_or(0)) {}

// The previous playback is only marked ended; it stays open while echoes of its events are still
// awaited.
void PlaybackWatch::Started(int number) {
    if (current_ > 0)
        open_[current_].ended = true;
    CloseEnded();
    current_ = number;
    index_ = 0;
    open_[number].receipt.Begin(player_.StartTick());
}

void PlaybackWatch::OnPlayed(const EVENTMSG& event, DWORD tick) {
    // Events handed out before the first Started belong to no playback and are ignored.
    if (current_ == 0)
        return;
    // index_ counts this playback's events from 0: DueTick takes it before the increment, and the
    // record number is one more.
    const PlayedEvent played{current_, index_ + 1, event, player_.DueTick(index_), tick};
    ++index_;
    ++open_[current_].awaited;
    // Without echoes, the event is judged at once with its send tick as the arrival, so the
    // receipts witness the sender.
    if (options_.echoes)
        matcher_.Played(played);
    else
        Judge(EchoMatcher::Verdict{played, tick, {}});
    matcher_.Expire(tick);
}

void PlaybackWatch::OnCaptured(const CapturedInput& input) {
    if (input.injected && options_.echoes)
        matcher_.Echo(input.record, input.record.time);
    // The takeover is reported once; later input is no longer examined.
    if (options_.takeoverPixels && !tookOver_) {
        if (const std::optional<std::string> what = takeoverWatch_.Input(input)) {
            tookOver_ = true;
            takeover_(*what);
        }
    }
}

void PlaybackWatch::Expire(DWORD now) {
    matcher_.Expire(now);
}

void PlaybackWatch::Judge(const EchoMatcher::Verdict& verdict) {
    const PlayedEvent& played = verdict.played;
    Playback& playback = open_[played.playback];
    // Only what the desktop reported tells when an event took effect there.
    playback.receipt.Add(played.due, verdict.arrivedAt);
    --playback.awaited;
    if (options_.verify) {
        if (!verdict.arrivedAt) {
            Report(played, Finding::NotArrived, {});
        } else if (!verdict.changed.empty()) {
            Report(played, Finding::Changed, verdict.changed);
        } else {
            // The unsigned difference cast to signed turns an arrival just before due into a
            // negative number that is never late; due 1000 and arrival 1075 give 75, above the
            // default 50.
            const auto late = static_cast<std::int32_t>(*verdict.arrivedAt - played.due);
            if (late > static_cast<std::int32_t>(options_.lateMs))
                Report(played, Finding::Late, std::to_string(late));
        }
    }
    CloseEnded();
}

void PlaybackWatch::Report(const PlayedEvent& played, Finding finding, const std::string& detail) {
    ++differences_;
    const std::string event = DescribeRecord(RecordOf(played.event));
    const char* const what = finding == Finding::NotArrived ? "did not arrive"
                             : finding == Finding::Changed  ? "arrived changed"
                                                            : "arrived late";
    if (options_.json) {
        out_ << "{\"verify\":\"" << what << "\",\"playback\":" << played.playback
             << ",\"record\":" << played.record << ",\"event\":" << JsonString(event);
        if (finding == Finding::Changed)
            out_ << ",\"arrived_as\":" << JsonString(detail);
        else if (finding == Finding::Late)
            out_ << ",\"late_ms\":" << detail;
        out_ << "}\n";
        return;
    }
    out_ << "verify: playback " << played.playback << ", record " << played.record << " (" << event
         << "): " << what;
    if (finding == Finding::Changed)
        out_ << ": " << detail;
    else if (finding == Finding::Late)
        out_ << " by " << detail << " ms";
    out_ << '\n';
}

void PlaybackWatch::CloseEnded() {
    // Closing only from the lowest number keeps receipts in order: an ended playback 2 waits while
    // playback 1 still awaits an echo.
    while (!open_.empty() && open_.begin()->second.ended && open_.begin()->second.awaited == 0) {
        // The entry is copied before erase, so number and playback stay valid.
        const auto [number, playback] = *open_.begin();
        open_.erase(open_.begin());
        // The total takes every receipt, even when per-playback receipts are not written.
        total_.Merge(playback.receipt);
        if (!options_.receiptEach)
            continue;
        if (options_.json)
            out_ << "{\"playback\":" << number << ",\"of\":" << options_.playbacks << ','
                 << playback.receipt.JsonMembers(Witness()) << "}\n";
        else
            out_ << "playback " << number << " of " << options_.playbacks << ": "
                 << playback.receipt.Text(Witness()) << '\n';
    }
}

std::uint64_t PlaybackWatch::Finish() {
    matcher_.Finish();
    // Marking every playback ended lets CloseEnded write each one whose events are no longer
    // awaited.
    for (auto& [number, playback] : open_)
        playback.ended = true;
    CloseEnded();
    if (options_.json) {
        out_ << "{\"playback\":\"total\",\"of\":" << options_.playbacks << ','
             << total_.JsonMembers(Witness());
        if (options_.verify)
            out_ << ",\"differences\":" << differences_;
        out_ << "}\n";
    } else {
        out_ << "total: " << total_.Text(Witness()) << '\n';
        // The differences line is written only with verify, as in the JSON form.
        if (options_.verify)
            out_ << "verify: "
                 << (differences_ == 0 ? std::string("every event arrived as played, in time")
                                       : std::to_string(differences_) + " differences")
                 << '\n';
    }
    out_.flush();
    return differences_;
}
