// Cost of the journal callbacks per event, on the simulated journal.
#include "backends/sim/simulated_journal.h"
#include "engine/recorder.h"

#include <benchmark/benchmark.h>

namespace {

void ResetRecorder() {
    delete TheRecorder;
    TheRecorder = nullptr;
    TheRecorder = TRecorder::Create();
}

void BM_RecordCallback(benchmark::State& state) {
    SimulatedJournal sim;
    ResetRecorder();
    TheRecorder->Record(false);
    EVENTMSG event{WM_MOUSEMOVE, 100, 200, 0, 0};
    for (auto _ : state) {
        ++event.time;
        JournalRecordProc(HC_ACTION, 0, reinterpret_cast<LPARAM>(&event));
    }
    benchmark::DoNotOptimize(TheRecorder->Stream.Size());
    TheRecorder->Stop();
}
BENCHMARK(BM_RecordCallback)->Iterations(2000000)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_PlaybackCallbacks(benchmark::State& state) {
    SimulatedJournal sim;
    ResetRecorder();
    for (DWORD i = 0; i < 1000000; ++i)
        TheRecorder->Stream.AppendRecord(EventRecord{WM_MOUSEMOVE, i, i, i, 0});
    TheRecorder->Play();
    EVENTMSG out{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            JournalPlaybackProc(HC_GETNEXT, 0, reinterpret_cast<LPARAM>(&out)));
        JournalPlaybackProc(HC_SKIP, 0, 0);
        if (TheRecorder->State != rsPlaying)
            TheRecorder->Play();
    }
    TheRecorder->Stop();
}
BENCHMARK(BM_PlaybackCallbacks)->Iterations(2000000)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
