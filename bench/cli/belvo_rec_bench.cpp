// belvo-rec measured from outside, as a user runs it, on the display named by DISPLAY (run
// it through tests/support/with-xvfb.sh, never on a desktop):
// - play of a 2,000-event recording: how late each event reaches the server against the
//   time the recorder schedules it for, at speeds 100 and 10, with the program's CPU time
//   and peak memory;
// - record of 20,000 events injected as fast as XTEST takes them: how many it kept, in
//   order, and its CPU time and peak memory;
// - the round trip: input recorded by record, its first event 1.5 s after the recording
//   began, played back by play with and without --exact: how far each played event lands
//   from where the input had it, counted from the first event.
// Usage: belvo_rec_bench PATH_TO_BELVO_REC
#include "child_process.h"
#include "input_observer.h"
#include "test_display.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <signal.h>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

struct Record {
    std::uint32_t message, paramL, paramH, time, hwnd;
};
static_assert(sizeof(Record) == 20);

constexpr std::uint32_t WmKeyDown = 0x0100, WmKeyUp = 0x0101, WmMouseMove = 0x0200;
constexpr std::uint32_t KeyA = 0x1E41; // scan code 0x1E, virtual key 'A'

double Seconds(const timeval& t) {
    return double(t.tv_sec) + double(t.tv_usec) / 1e6;
}

double CpuSeconds(const rusage& u) {
    return Seconds(u.ru_utime) + Seconds(u.ru_stime);
}

long Percentile(std::vector<long> values, double p) {
    std::sort(values.begin(), values.end());
    const std::size_t index = std::min(values.size() - 1, std::size_t(p * double(values.size())));
    return values[index];
}

void WriteRecords(const std::string& path, const std::vector<Record>& records) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(records.data()),
              std::streamsize(records.size() * sizeof(Record)));
}

std::vector<Record> ReadRecords(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<Record> records(bytes.size() / sizeof(Record));
    std::copy(bytes.data(), bytes.data() + records.size() * sizeof(Record),
              reinterpret_cast<char*>(records.data()));
    return records;
}

// 2,000 events 0 to 50 ms apart: pointer moves, every tenth pair a press and release of A.
std::vector<Record> PlaybackRecording() {
    std::mt19937 random(2000);
    std::vector<Record> records;
    std::uint32_t time = 0;
    for (std::uint32_t i = 0; i < 2000; ++i) {
        if (i > 0)
            time += random() % 51;
        if (i % 10 == 3)
            records.push_back({WmKeyDown, KeyA, 0x1E, time, 0});
        else if (i % 10 == 4)
            records.push_back({WmKeyUp, KeyA, 0x1E, time, 0});
        else
            records.push_back({WmMouseMove, 100 + i % 700, 100 + i / 700 * 50, time, 0});
    }
    return records;
}

void BenchPlay(const std::string& program, const std::string& folder, int speed) {
    const std::vector<Record> records = PlaybackRecording();
    const std::string file = folder + "/play.rec";
    WriteRecords(file, records);
    InputObserver observer;
    ChildProcess play(program, {"play", file, "--speed", std::to_string(speed)});
    const auto timeout = std::chrono::milliseconds(records.back().time * speed / 100 + 20000);
    const auto end = std::chrono::steady_clock::now() + timeout;
    while (!play.Ended() && std::chrono::steady_clock::now() < end) {
        observer.Pump(10ms);
        play.Collect(0ms);
    }
    const int status = play.Wait(1000ms);
    observer.Pump(100ms);
    const auto& seen = observer.events;
    if (status != 0 || seen.size() != records.size()) {
        std::printf("play, speed %3d: exit status %d, %zu of %zu events reached the server %s\n",
                    speed, status, seen.size(), records.size(), play.Err().c_str());
        return;
    }
    // The first event is played at once, when the playback starts; each later one is due
    // at the start plus its time in whole hundreds of milliseconds, scaled by the speed.
    std::size_t inOrder = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const Record& r = records[i];
        const Observed& e = seen[i];
        if (r.message == WmMouseMove
                ? e.type == MotionNotify && e.x == int(r.paramL) && e.y == int(r.paramH)
                : e.type == (r.message == WmKeyDown ? KeyPress : KeyRelease))
            ++inOrder;
    }
    std::vector<long> lags;
    const unsigned long start = seen.front().time;
    for (std::size_t i = 1; i < records.size(); ++i) {
        const unsigned long due = start + records[i].time / 100 * unsigned(speed);
        lags.push_back(long(seen[i].time) - long(due));
    }
    std::printf("play, speed %3d: %zu events, %zu as recorded and in order; lag p50 %ld ms, "
                "p99 %ld ms, max %ld ms, min %ld ms; CPU %.2f s; peak memory %.1f MB\n",
                speed, records.size(), inOrder, Percentile(lags, 0.5), Percentile(lags, 0.99),
                *std::max_element(lags.begin(), lags.end()),
                *std::min_element(lags.begin(), lags.end()), CpuSeconds(play.Usage()),
                double(play.Usage().ru_maxrss) / 1024.0);
}

void BenchRecord(const std::string& program, const std::string& folder) {
    constexpr int Count = 20000;
    const std::string file = folder + "/record.rec";
    ChildProcess record(program, {"record", file});
    TestDisplay input;
    const auto ready = std::chrono::steady_clock::now() + 10s;
    while (record.Err().find("recording") == std::string::npos && !record.Ended() &&
           std::chrono::steady_clock::now() < ready)
        record.Collect(50ms);
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < Count; ++i) {
        input.Move(1 + i % 1000, 1 + i / 1000);
        if (i % 1000 == 999)
            input.Sync();
    }
    // Ctrl+Break ends the recording after everything injected before it.
    input.TapWithControl(input.KeycodeOf(XK_Pause));
    const double injectSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    const int status = record.Wait(60000ms);
    const std::vector<Record> records = ReadRecords(file);
    int moves = 0, inOrder = 0;
    for (const Record& r : records) {
        if (r.message != WmMouseMove)
            continue;
        if (r.paramL == std::uint32_t(1 + moves % 1000) &&
            r.paramH == std::uint32_t(1 + moves / 1000))
            ++inOrder;
        ++moves;
    }
    std::printf("record: exit status %d; %d moves injected in %.2f s, %d recorded, %d in order, "
                "%d lost; CPU %.2f s; peak memory %.1f MB\n",
                status, Count, injectSeconds, moves, inOrder, Count - moves,
                CpuSeconds(record.Usage()), double(record.Usage().ru_maxrss) / 1024.0);
}

// Server times of the input, from the first event on.
std::vector<long> FromFirst(const std::vector<Observed>& events, std::size_t count) {
    std::vector<long> times;
    for (std::size_t i = 0; i < count && i < events.size(); ++i)
        times.push_back(long(events[i].time) - long(events.front().time));
    return times;
}

void BenchRoundTrip(const std::string& program, const std::string& folder) {
    constexpr int Count = 200;
    const std::string file = folder + "/round-trip.rec";
    TestDisplay input;
    std::vector<long> made;
    {
        InputObserver observer;
        ChildProcess record(program, {"record", file});
        const auto ready = std::chrono::steady_clock::now() + 10s;
        while (record.Err().find("recording") == std::string::npos && !record.Ended() &&
               std::chrono::steady_clock::now() < ready)
            record.Collect(10ms);
        std::this_thread::sleep_for(1500ms);
        std::mt19937 random(200);
        for (int i = 0; i < Count; ++i) {
            input.Move(200 + i % 500, 300);
            input.Sync();
            std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
        }
        input.TapWithControl(input.KeycodeOf(XK_Pause));
        record.Wait(20000ms);
        observer.PumpUntil([&] { return observer.events.size() >= Count; }, 2000ms);
        made = FromFirst(observer.events, Count);
    }
    for (const bool exact : {false, true}) {
        InputObserver observer;
        std::vector<std::string> args = {"play", file};
        if (exact)
            args.push_back("--exact");
        ChildProcess play(program, args);
        const int status = play.Wait(30000ms);
        observer.PumpUntil([&] { return observer.events.size() >= Count; }, 2000ms);
        const std::vector<long> played = FromFirst(observer.events, Count);
        if (status != 0 || played.size() != made.size() || made.size() != Count) {
            std::printf("round trip%s: exit status %d, %zu of %zu events seen\n",
                        exact ? " --exact" : "", status, played.size(), made.size());
            continue;
        }
        std::vector<long> offBy;
        for (std::size_t i = 1; i < made.size(); ++i)
            offBy.push_back(played[i] - made[i]);
        std::printf("round trip%s, %d moves: played minus input p50 %ld ms, p99 %ld ms, max %ld "
                    "ms, min %ld ms; length %ld ms against %ld ms\n",
                    exact ? " --exact" : "", Count, Percentile(offBy, 0.5), Percentile(offBy, 0.99),
                    *std::max_element(offBy.begin(), offBy.end()),
                    *std::min_element(offBy.begin(), offBy.end()), played.back(), made.back());
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PATH_TO_BELVO_REC\n", argv[0]);
        return 2;
    }
    char pattern[] = "/tmp/belvo-rec-bench.XXXXXX";
    const std::string folder = mkdtemp(pattern);
    try {
        BenchPlay(argv[1], folder, 100);
        BenchPlay(argv[1], folder, 10);
        BenchRecord(argv[1], folder);
        BenchRoundTrip(argv[1], folder);
    } catch (const std::exception& e) {
        std::printf("could not run: %s\n", e.what());
    }
    std::filesystem::remove_all(folder);
    return 0;
}
