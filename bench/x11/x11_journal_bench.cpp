// The X11 backend on a real X server (run it on an Xvfb of its own, see run.sh):
// - playback lag: the server's time stamp of each injected event minus the time it was due,
//   over 2,000 events with gaps of 0 to 50 ms, at speeds 100 and 10;
// - recording 20,000 events injected as fast as XTEST takes them: none lost, in order;
// - the CPU time the process uses while a record hook waits for input that does not come.
// It reports and never fails.
// Qt's headers before Xlib's, whose macros (None, Bool, Status) would break them.
#include "wait_until.h"

#include <QCoreApplication>

#include "input_observer.h"
#include "test_display.h"
#include "x11_test_journal.h"

#include "bench/move_recording.h"
#include "engine/recorder.h"

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

double CpuMilliseconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
}

void PlaybackLag(int speed) {
    const std::vector<EventRecord> records = MoveRecording();
    TheRecorder->Stream.Clear();
    for (const EventRecord& record : records)
        TheRecorder->Stream.AppendRecord(record);
    TheRecorder->SetSpeed(speed);
    InputObserver observer;
    TheRecorder->Play();
    const DWORD start = TheRecorder->StartTime;
    WaitUntil(
        [&] {
            observer.Pump();
            return TheRecorder->State == rsIdle && observer.events.size() >= records.size();
        },
        std::chrono::minutes(3));
    std::vector<long> lags;
    for (std::size_t i = 0; i < std::min(records.size(), observer.events.size()); ++i) {
        const DWORD due = i == 0 ? start : start + (records[i].time / 100) * speed;
        lags.push_back(
            static_cast<std::int32_t>(static_cast<DWORD>(observer.events[i].time) - due));
    }
    std::sort(lags.begin(), lags.end());
    if (lags.empty()) {
        std::printf("playback at speed %d: nothing observed\n", speed);
        return;
    }
    const auto at = [&](double share) {
        return lags[static_cast<std::size_t>(share * (lags.size() - 1))];
    };
    std::printf("playback lag at speed %3d over %zu events: p50 %ld ms, p99 %ld ms, max %ld ms, "
                "min %ld ms\n",
                speed, lags.size(), at(0.5), at(0.99), lags.back(), lags.front());
}

void RecordBurst() {
    constexpr int events = 20000;
    TestDisplay input;
    TheRecorder->Record(false);
    const auto began = std::chrono::steady_clock::now();
    for (int i = 0; i < events; ++i)
        input.Move(i % 1000, i / 1000);
    input.Sync();
    const auto injected = std::chrono::steady_clock::now();
    const std::size_t want = static_cast<std::size_t>(events) * sizeof(EventRecord);
    WaitUntil([&] { return TheRecorder->Stream.Size() >= want; }, std::chrono::minutes(1));
    const auto recorded = std::chrono::steady_clock::now();
    TheRecorder->Stop();
    TheRecorder->Stream.Rewind();
    EventRecord record{};
    int count = 0;
    int inOrder = 0;
    while (TheRecorder->Stream.ReadRecord(record) == sizeof record) {
        if (record.paramL == static_cast<UINT>(count % 1000) &&
            record.paramH == static_cast<UINT>(count / 1000))
            ++inOrder;
        ++count;
    }
    const std::chrono::duration<double, std::milli> injecting = injected - began;
    const std::chrono::duration<double, std::milli> total = recorded - began;
    std::printf("recording %d injected moves: %d recorded, %d in order, %d lost; injected in "
                "%.0f ms, all recorded after %.0f ms (%.0f events/s)\n",
                events, count, inOrder, events - count, injecting.count(), total.count(),
                count / (total.count() / 1e3));
}

void IdleCpu() {
    TheRecorder->Record(false);
    const double before = CpuMilliseconds();
    QEventLoop idle;
    QTimer::singleShot(2000, &idle, &QEventLoop::quit);
    idle.exec();
    TheRecorder->Stop();
    std::printf("CPU time while recording with no input for 2 s: %.1f ms\n",
                CpuMilliseconds() - before);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    X11TestJournal journal;
    SetJournalBackend(&journal.emulation);
    TestDisplay keepAlive; // the server resets when its last client leaves
    IdleCpu();
    RecordBurst();
    PlaybackLag(10);
    PlaybackLag(100);
    TheRecorder->Stop();
}
