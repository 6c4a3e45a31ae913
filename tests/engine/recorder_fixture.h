// A fresh TheRecorder on a simulated journal for every test, with the listener's calls
// and the reported errors collected.
#pragma once

#include "backends/sim/simulated_journal.h"
#include "engine/recorder.h"
#include "test_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

constexpr UINT KeyA = 0x1E41; // scan code 0x1E, virtual key 'A'
constexpr UINT CtrlBreak = 0x4603;

class RecorderTest : public ::testing::Test {
public:
    void SetUp() override {
        RenewRecorder();
        TheRecorder->OnChange = [this](TRecorderState s) { changes.push_back(s); };
        SetRecorderErrorReport([this](const std::string& m) { errors.push_back(m); });
    }
    void TearDown() override {
        QuietRecorder();
        SetRecorderErrorReport(nullptr);
    }

    TRecorder& recorder() { return *TheRecorder; }

    // Puts records with these relative times into the stream, as a load would.
    void Load(const std::vector<DWORD>& times, UINT message = WM_KEYDOWN) {
        recorder().Stream.Clear();
        UINT n = 0;
        for (DWORD t : times)
            recorder().Stream.AppendRecord(EventRecord{message, KeyA, n++, t, 0});
    }

    std::vector<EventRecord> Records() { return RecorderRecords(); }

    SimulatedJournal sim;
    std::vector<TRecorderState> changes;
    std::vector<std::string> errors;
};
