// A recording plays with the same schedule on every system: the sample, loaded from its file
// and played by the recorder through the journal emulation the programs run (on the
// simulated clock), injects each event at the tick written in data/sample.schedule, on Linux
// and under Wine alike. Two speeds, as the recorder rounds each time to its speed.
#include "backends/sim/simulated_journal.h"
#include "engine/recorder.h"
#include "storage/recording_file.h"
#include "temporary_folder.h"
#include "test_recorder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

// Copied beside the test program by the build.
const std::string SampleRecording = "data/sample.rec";
const std::string SampleSchedule = "data/sample.schedule";

// Each injected event at its tick, counted from the playback's start.
std::string PlayedSchedule(int speed) {
    RenewRecorder();
    SimulatedJournal journal;
    const DWORD start = 500000;
    journal.SetTickCount(start);
    LoadRecordingFile(SampleRecording, TheRecorder->Stream);
    TheRecorder->SetSpeed(speed);
    TheRecorder->Play();
    journal.RunPlayback();
    std::string text = "# speed " + std::to_string(speed) + "\n";
    for (const SimulatedJournal::Injected& injected : journal.Injections()) {
        char line[80];
        std::snprintf(line, sizeof line, "%7lu 0x%04X 0x%08X 0x%08X 0x%08X\n",
                      static_cast<unsigned long>(injected.tick - start), injected.event.message,
                      injected.event.paramL, injected.event.paramH,
                      static_cast<unsigned>(injected.event.hwnd));
        text += line;
    }
    QuietRecorder();
    return text;
}

TEST(PlaybackSchedule, TheSamplePlaysAtTheSameTicksOnEverySystem) {
    EXPECT_EQ(PlayedSchedule(100) + PlayedSchedule(250), FileText(SampleSchedule));
}

} // namespace
