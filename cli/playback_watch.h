// Watches the playbacks of one `play` as they run: follows each played event to the
// desktop's own record of it, where the desktop gives one; writes a timing receipt (for each
// playback on request, and for all of them at the end); with verify, reports each event
// that did not arrive, arrived changed or arrived late; and tells when the user takes over.
// Lines go to `out`, as text or as one JSON object per line.
#pragma once

#include "cli/echo_matcher.h"
#include "cli/player.h"
#include "cli/takeover_watch.h"
#include "cli/timing_receipt.h"
#include "journal/journal_emulation.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>

class PlaybackWatch final : public PlaybackObserver {
public:
    struct Options {
        int playbacks = 1;
        bool receiptEach = false;
        bool json = false;
        // The desktop reports what was injected (InputDevice::OwnInputUnseen is empty).
        bool echoes = false;
        bool verify = false;
        DWORD lateMs = 50;
        // Stop when the user takes over, moving the pointer this far.
        std::optional<int> takeoverPixels;
    };
    // An injected event is reported by the desktop within moments; one that has not been
    // after this long never will be.
    static constexpr DWORD EchoPatienceMs = 1000;

    // `takeover` is told what the user did, once.
    PlaybackWatch(const Player& player, Options options, std::ostream& out,
                  std::function<void(const std::string&)> takeover);

    // Playback `number` (from 1) has begun, the one before it has ended.
    void Started(int number);
    void OnPlayed(const EVENTMSG& event, DWORD tick) override;
    void OnCaptured(const CapturedInput& input) override;
    // Gives up on the echoes overdue at `now`.
    void Expire(DWORD now);
    // Whether echoes of played events are still awaited.
    bool Waiting() const { return matcher_.Waiting(); }
    // Every playback has ended: writes what is left and the total; returns how many
    // differences verify found.
    std::uint64_t Finish();

private:
    enum class Finding { NotArrived, Changed, Late };
    void Judge(const EchoMatcher::Verdict& verdict);
    // `detail`: how it arrived (Changed), or how many ms late (Late).
    void Report(const PlayedEvent& played, Finding finding, const std::string& detail);
    TimingReceipt::Witness Witness() const {
        return options_.echoes ? TimingReceipt::Witness::Desktop : TimingReceipt::Witness::Sender;
    }
    // Writes the receipts of the playbacks that have ended and have nothing awaited.
    void CloseEnded();

    struct Playback {
        TimingReceipt receipt;
        std::uint64_t awaited = 0;
        bool ended = false;
    };

    const Player& player_;
    const Options options_;
    std::ostream& out_;
    std::function<void(const std::string&)> takeover_;
    EchoMatcher matcher_;
    TakeoverWatch takeoverWatch_;
    bool tookOver_ = false;
    int current_ = 0;
    std::uint64_t index_ = 0;
    std::map<int, Playback> open_;
    TimingReceipt total_;
    std::uint64_t differences_ = 0;
};
