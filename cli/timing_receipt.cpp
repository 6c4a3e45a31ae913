/*
 * Accumulates a playback's timing. Begin fixes the start tick. Add counts each event; once
 * started, it also tracks the latest due offset and, for an event whose arrival is known, adds its
 * lag to a per-millisecond histogram and tracks the latest arrival offset. Lag reads nearest-rank
 * percentiles from the histogram, and Text and JsonMembers format the totals.
 */
#include "cli/timing_receipt.h"

#include <algorithm>
#include <cmath>

namespace {

std::int64_t Since(DWORD from, DWORD to) {
    // The difference is taken in 32 bits and then sign-extended, so a tick count that wrapped
    // still gives the short interval: from 0xFFFFFFF0 to 0x10 gives 32. An arrival before its due
    // tick gives a negative lag.
    return static_cast<std::int32_t>(to - from);
}

} // namespace

void TimingReceipt::Begin(DWORD start) {
    start_ = start;
}

void TimingReceipt::Add(DWORD due, std::optional<DWORD> arrivedAt) {
    ++events_;
    // Events added before Begin are counted but not timed.
    if (!start_)
        return;
    expected_ = std::max(expected_, Since(*start_, due));
    if (!arrivedAt)
        return;
    ++measured_;
    ++lags_[Since(due, *arrivedAt)];
    took_ = std::max(took_, Since(*start_, *arrivedAt));
}

void TimingReceipt::Merge(const TimingReceipt& other) {
    events_ += other.events_;
    measured_ += other.measured_;
    for (const auto& [lag, count] : other.lags_)
        lags_[lag] += count;
    // Durations are summed, so the total spans all repetitions one after another rather than the
    // longest.
    took_ += other.took_;
    expected_ += other.expected_;
}

std::optional<std::int64_t> TimingReceipt::Lag(double fraction) const {
    if (measured_ == 0)
        return std::nullopt;
    // The nearest rank: the smallest lag that this share of the events stay within.
    const auto rank = std::max<std::uint64_t>(
        1, static_cast<std::uint64_t>(std::ceil(fraction * static_cast<double>(measured_))));
    std::uint64_t seen = 0;
    for (const auto& [lag, count] : lags_) {
        seen += count;
        if (seen >= rank)
            return lag;
    }
    // Reached only when the fraction is above 1: the largest lag.
    return lags_.rbegin()->first;
}

std::string TimingReceipt::Text(Witness witness) const {
    std::string text = std::to_string(events_) + (events_ == 1 ? " event" : " events") + " in " +
                       std::to_string(took_) + " ms (expected " + std::to_string(expected_) +
                       " ms)";
    if (measured_ == 0)
        return text + ", no lag measured";
    // Lag yields a value here because measured_ is above zero.
    return text + ", lag p50 " + std::to_string(*Lag(0.5)) + " ms, p99 " +
           std::to_string(*Lag(0.99)) + " ms, max " + std::to_string(*Lag(1)) + " ms, " +
           (witness == Witness::Desktop ? "measured at the desktop's event times"
                                        : "measured when the events were sent");
}

std::string TimingReceipt::JsonMembers(Witness witness) const {
    const auto number = [](std::optional<std::int64_t> value) {
        // With nothing measured, the percentiles become JSON null.
        return value ? std::to_string(*value) : std::string("null");
    };
    return "\"events\":" + std::to_string(events_) + ",\"took_ms\":" + std::to_string(took_) +
           ",\"expected_ms\":" + std::to_string(expected_) +
           ",\"lag_ms\":{\"p50\":" + number(Lag(0.5)) + ",\"p99\":" + number(Lag(0.99)) +
           ",\"max\":" + number(Lag(1)) + "},\"lag_measured_at\":\"" +
           (witness == Witness::Desktop ? "desktop" : "sender") + "\"";
}
