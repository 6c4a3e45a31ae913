// How a playback kept to its schedule: the events played, each one's lag behind the tick it
// was due at, and how long it took against how long it should have. Lags are counted by the
// millisecond, so memory does not grow with the number of events.
#pragma once

#include "journal/journal.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

class TimingReceipt {
public:
    // Where the lags were measured: at the desktop's own record of each event, or when the
    // event was sent to it.
    enum class Witness { Desktop, Sender };

    // A playback's events are due from `start`.
    void Begin(DWORD start);
    // One event played, due at `due`; `arrivedAt` when it is known when it took effect.
    void Add(DWORD due, std::optional<DWORD> arrivedAt);
    // Adds up another receipt (a repetition) into this one, the total.
    void Merge(const TimingReceipt& other);

    std::uint64_t Events() const { return events_; }
    // The lag that `fraction` (0.5, 0.99, 1) of the measured events stay within.
    std::optional<std::int64_t> Lag(double fraction) const;
    // From the start to the last event's arrival, and to the last event's due tick.
    std::int64_t TookMs() const { return took_; }
    std::int64_t ExpectedMs() const { return expected_; }

    // "12 events in 5012 ms (expected 5000 ms), lag p50 1 ms, p99 3 ms, max 3 ms, measured
    // at the desktop's event times"
    std::string Text(Witness witness) const;
    // The same as the members of a JSON object: "\"events\":12,...".
    std::string JsonMembers(Witness witness) const;

private:
    std::optional<DWORD> start_;
    std::uint64_t events_ = 0;
    std::uint64_t measured_ = 0;
    std::map<std::int64_t, std::uint64_t> lags_;
    std::int64_t took_ = 0;
    std::int64_t expected_ = 0;
};
