// What in a recording would surprise a user who plays it: a length that is not a whole
// number of records, unknown messages, times that go backwards, keys or buttons pressed and
// never released or released only days later, an empty recording.
#pragma once

#include "journal/event_record.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

// Times from this one on lie before the start of the recording: the recorder's clock went
// back. Playback plays such a record at once.
constexpr DWORD FirstWrappedTime = 0x80000000u;
// A key released this long after its press was held by a time that jumped.
constexpr DWORD OneDay = 24 * 60 * 60 * 1000;

// Checks a recording record by record, as it is read, in memory that does not grow with it.
class RecordingCheck {
public:
    using Report = std::function<void(const std::string& finding)>;
    explicit RecordingCheck(Report report) : report_(std::move(report)) {}

    // A length that is not a whole number of records, or an empty recording: said first
    // where the size is known before the records are read.
    static std::optional<std::string> LengthFinding(std::uint64_t size);

    // Reports what the record shows at once.
    void Add(const EventRecord& record);
    // Reports what only the end shows: what is still held.
    void Finish();
    std::uint64_t Records() const { return count_; }

private:
    struct Pressed {
        std::uint64_t index;
        EventRecord event;
        std::string what;
    };
    template <typename Name>
    void Released(const EventRecord& record, std::map<Name, Pressed>& held, const Name& name);

    Report report_;
    std::uint64_t count_ = 0;
    std::optional<EventRecord> previous_;
    std::uint64_t previousIndex_ = 0;
    std::optional<EventRecord> last_;
    // Held keys by virtual-key code, held buttons by name; the first press counts.
    std::map<UINT, Pressed> keys_;
    std::map<std::string, Pressed> buttons_;
};

// One line per finding, in the order of the records; empty when nothing was found.
std::vector<std::string> CheckRecording(std::span<const std::uint8_t> recording);
