// Records out of a recording's bytes, which are little-endian whatever the machine.
#pragma once

#include "journal/event_record.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

EventRecord RecordAt(std::span<const std::uint8_t> recording, std::size_t index);

// Whole records out of a recording that arrives in pieces of any size.
class RecordSplitter {
public:
    // Hands each record that the piece completes to `record`, in order.
    template <typename Handle> void Add(std::span<const std::uint8_t> piece, Handle&& record) {
        size_ += piece.size();
        while (!piece.empty()) {
            const std::size_t take = std::min(piece.size(), sizeof(EventRecord) - held_);
            std::copy_n(piece.begin(), take, partial_.begin() + static_cast<long>(held_));
            held_ += take;
            piece = piece.subspan(take);
            if (held_ == sizeof(EventRecord)) {
                held_ = 0;
                record(RecordAt(partial_, 0));
            }
        }
    }
    // The bytes of an incomplete last record, and all the bytes so far.
    std::span<const std::uint8_t> Tail() const { return {partial_.data(), held_}; }
    std::uint64_t Size() const { return size_; }

private:
    std::array<std::uint8_t, sizeof(EventRecord)> partial_{};
    std::size_t held_ = 0;
    std::uint64_t size_ = 0;
};
// The whole records; a trailing incomplete one is left out.
std::vector<EventRecord> WholeRecords(std::span<const std::uint8_t> recording);
void AppendRecordBytes(std::vector<std::uint8_t>& out, const EventRecord& record);
