// The Windows backend's playback lag, run under Wine (see run.sh): 2,000 pointer moves 0 to
// 50 ms apart played by the recorder through the low-level hooks' device and SendInput, at
// speeds 100 and 10. A record hook installed beside the playback sees each injected event
// when the device's own low-level hook sees it; the lag is that tick minus the tick at which
// the event was due. It reports and never fails.
#include "backends/windows/windows_input_device.h"
#include "bench/move_recording.h"
#include "engine/recorder.h"
#include "journal/journal_emulation.h"
#include "system/windows/windows_event_loop.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

std::vector<DWORD> seenTicks;

LRESULT Seen(int code, WPARAM, LPARAM lParam) {
    if (code == HC_ACTION)
        seenTicks.push_back(reinterpret_cast<const EVENTMSG*>(lParam)->time);
    return 0;
}

// Runs the loop in turns of 10 ms until `done` holds or three minutes have passed.
template <typename Done> void RunUntil(WindowsEventLoop& loop, Done&& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(3);
    while (!done() && std::chrono::steady_clock::now() < end) {
        const std::unique_ptr<EventLoop::Timer> turn = loop.MakeTimer([&loop] { loop.Quit(0); });
        if (!turn->Start(10))
            return;
        loop.Run();
    }
}

void PlaybackLag(WindowsEventLoop& loop, int speed) {
    const std::vector<EventRecord> records = MoveRecording();
    TheRecorder->Stream.Clear();
    for (const EventRecord& record : records)
        TheRecorder->Stream.AppendRecord(record);
    TheRecorder->SetSpeed(speed);
    seenTicks.clear();
    const HHOOK observer = SetWindowsHookExA(WH_JOURNALRECORD, Seen, nullptr, 0);
    TheRecorder->Play();
    const DWORD start = TheRecorder->StartTime;
    RunUntil(loop,
             [&] { return TheRecorder->State == rsIdle && seenTicks.size() >= records.size(); });
    UnhookWindowsHookEx(observer);
    std::vector<long> lags;
    for (std::size_t i = 0; i < std::min(records.size(), seenTicks.size()); ++i) {
        const DWORD due = i == 0 ? start : start + (records[i].time / 100) * speed;
        lags.push_back(static_cast<std::int32_t>(seenTicks[i] - due));
    }
    std::sort(lags.begin(), lags.end());
    if (lags.empty()) {
        std::printf("playback at speed %d: nothing seen\n", speed);
        return;
    }
    const auto at = [&](double share) {
        return lags[static_cast<std::size_t>(share * static_cast<double>(lags.size() - 1))];
    };
    std::printf("playback lag at speed %3d over %zu of %zu events: p50 %ld ms, p99 %ld ms, "
                "max %ld ms, min %ld ms\n",
                speed, lags.size(), records.size(), at(0.5), at(0.99), lags.back(), lags.front());
}

} // namespace

int main() {
    WindowsEventLoop loop;
    JournalEmulation journal(loop, std::make_unique<WindowsInputDevice>(loop));
    SetJournalBackend(&journal);
    PlaybackLag(loop, 10);
    PlaybackLag(loop, 100);
    TheRecorder->Stop();
    SetJournalBackend(nullptr);
}
