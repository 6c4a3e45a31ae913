// Records 1,000,000 events through the record callback and reports the time taken and the
// memory the recording needed at its peak, over the process's size before it started.
#include "backends/sim/simulated_journal.h"
#include "engine/recorder.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace {
long StatusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field, 0) == 0)
            return std::stol(line.substr(std::strlen(field)));
    return -1;
}
} // namespace

int main() {
    constexpr DWORD events = 1000000;
    SimulatedJournal sim;
    const long before = StatusKiB("VmRSS:");
    const auto start = std::chrono::steady_clock::now();
    TheRecorder->Record(false);
    EVENTMSG event{WM_MOUSEMOVE, 0, 0, 0, 0};
    for (DWORD i = 0; i < events; ++i) {
        event.paramL = i;
        event.time = i;
        JournalRecordProc(HC_ACTION, 0, reinterpret_cast<LPARAM>(&event));
    }
    TheRecorder->Stop();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    const long peak = StatusKiB("VmHWM:");
    const double recordingMB = TheRecorder->Stream.Size() / 1e6;
    const double peakMB = (peak - before) * 1024 / 1e6;
    std::printf(
        "record 1,000,000 events: %.1f ms, recording %.1f MB, peak growth %.1f MB (%.2f x)\n",
        took.count(), recordingMB, peakMB, peakMB / recordingMB);
}
