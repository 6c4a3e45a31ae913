// The number list fill: "%d" from 1 by 1, through the fill command into a real editor, with the
// time and the memory it takes. Memory growth is the resident size after the fill over the
// size before it (the editor empty), and the peak during the fill over the same baseline,
// each also as a multiple of the list's UTF-8 size.
#include "main_window/number_list/memo_editor.h"
#include "main_window/number_list/number_list_memo.h"
#include "window_logic/number_list.h"
#include "window_logic/number_list_fill.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>
#include <string>

namespace {

constexpr double MiB = 1024.0 * 1024.0;

// Resident and peak resident size of this process, in bytes.
double StatusBytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field))
            return std::stod(line.substr(line.find(':') + 1)) * 1024.0;
    return 0;
}

void ResetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

void ReportMemory(benchmark::State& state, double textBytes, double baseline, double peak,
                  double after) {
    state.counters["text_MiB"] = textBytes / MiB;
    state.counters["growth_MiB"] = (after - baseline) / MiB;
    state.counters["growth_x_text"] = (after - baseline) / textBytes;
    state.counters["peak_MiB"] = (peak - baseline) / MiB;
    state.counters["peak_x_text"] = (peak - baseline) / textBytes;
}

void BM_BuildText(benchmark::State& state) {
    const auto lines = std::int32_t(state.range(0));
    for (auto _ : state) {
        const std::string text = BuildNumberList("%d", 1, 1, lines);
        benchmark::DoNotOptimize(text.data());
    }
}

void BM_FillEditor(benchmark::State& state) {
    const auto lines = std::int32_t(state.range(0));
    NumberListMemo memo;
    MemoEditor editor(memo);
    memo.resize(133, 50);
    memo.show();
    QApplication::processEvents();
    const double textBytes = double(BuildNumberList("%d", 1, 1, lines).size());
    for (auto _ : state) {
        state.PauseTiming();
        memo.ClearList();
        malloc_trim(0);
        const double baseline = StatusBytes("VmRSS:");
        ResetPeak();
        state.ResumeTiming();

        FillNumberList(editor, "%d", 1, 1, lines);

        state.PauseTiming();
        ReportMemory(state, textBytes, baseline, StatusBytes("VmHWM:"), StatusBytes("VmRSS:"));
        state.ResumeTiming();
    }
    // The editor must really hold the list.
    if (memo.lines() != lines)
        state.SkipWithError("the editor does not hold the list");
}

BENCHMARK(BM_BuildText)->Arg(1'000'000)->Arg(10'000'000)->Unit(benchmark::kMillisecond);
// One fill per run: the memory figures belong to that one fill.
BENCHMARK(BM_FillEditor)
    ->Arg(1'000'000)
    ->Arg(10'000'000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
