// The recording the playback benchmarks play on every desktop: 2,000 pointer moves, each to
// a new place, 0 to 50 ms apart, the same each time.
#pragma once

#include "journal/event_record.h"
#include "journal/event_vocabulary.h"

#include <random>
#include <vector>

inline std::vector<EventRecord> MoveRecording() {
    std::mt19937 random(2024);
    std::uniform_int_distribution<DWORD> gap(0, 50);
    std::vector<EventRecord> records;
    DWORD time = 0;
    for (UINT i = 0; i < 2000; ++i) {
        records.push_back(EventRecord{WM_MOUSEMOVE, 100 + i % 800, 100 + (i / 800) * 10, time, 0});
        time += gap(random);
    }
    return records;
}
