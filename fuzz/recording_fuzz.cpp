// A recording file of any bytes: loaded, checked, and played on the simulated journal. Every
// whole record plays, in order, as it is; a trailing incomplete one never does; the
// playback ends with its hook removed.
#include "backends/sim/simulated_journal.h"
#include "cli/check.h"
#include "engine/recorder.h"
#include "storage/recording_file.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// The bytes as a file, in memory.
std::string MemoryFile(const std::uint8_t* data, std::size_t size) {
    static const int fd = memfd_create("recording", 0);
    if (fd < 0 || ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size))
        std::abort();
    return "/proc/self/fd/" + std::to_string(fd);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static TRecorder* const recorder = TheRecorder ? TheRecorder : TRecorder::Create();
    CheckRecording(std::span(data, size));
    SimulatedJournal sim;
    LoadRecordingFile(MemoryFile(data, size), recorder->Stream);
    if (recorder->Stream.Size() != size)
        std::abort();
    const std::size_t whole = size / sizeof(EventRecord);
    if (whole == 0)
        return 0;
    recorder->Play();
    sim.RunPlayback();
    const auto& played = sim.Injections();
    if (played.size() != whole || sim.IsHooked(WH_JOURNALPLAYBACK) || recorder->State != rsIdle)
        std::abort();
    for (std::size_t i = 0; i < whole; ++i) {
        EventRecord record{};
        std::memcpy(&record, data + i * sizeof record, sizeof record);
        const EVENTMSG& event = played[i].event;
        if (event.message != record.message || event.paramL != record.paramL ||
            event.paramH != record.paramH || event.hwnd != record.hwnd)
            std::abort();
    }
    return 0;
}
