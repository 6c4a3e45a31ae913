// TheRecorder in tests: made anew for each test and quiet after it, so that no test sees what
// an earlier one left behind, and what it holds read back.
#pragma once

#include "engine/recorder.h"

#include <vector>

// A new TheRecorder, as at the program's start; the old one is gone first, as at its end.
inline void RenewRecorder() {
    delete TheRecorder;
    TheRecorder = nullptr;
    TheRecorder = TRecorder::Create();
}

// Ends whatever TheRecorder plays or records, without calling a listener that belongs to the
// ending test.
inline void QuietRecorder() {
    TheRecorder->OnChange = nullptr;
    TheRecorder->Stop();
}

// Every record in TheRecorder's stream, its position left where it was.
inline std::vector<EventRecord> RecorderRecords() {
    std::vector<EventRecord> records;
    RecordingStream& stream = TheRecorder->Stream;
    const std::size_t keep = stream.Position();
    stream.Rewind();
    EventRecord record{};
    while (stream.ReadRecord(record) == sizeof record)
        records.push_back(record);
    stream.SetPosition(keep);
    return records;
}
