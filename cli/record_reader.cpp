/*
 * Converts between raw recording bytes and EventRecords: five 32-bit fields each, least
 * significant byte first, in the order message, paramL, paramH, time, hwnd.
 */
#include "cli/record_reader.h"

namespace {

std::uint32_t Field(const std::uint8_t* p) {
    using Word = std::uint32_t;
    // Each byte is widened to 32 bits before its shift, so the shift by 24 cannot overflow an int.
    return Word{p[0]} | Word{p[1]} << 8 | Word{p[2]} << 16 | Word{p[3]} << 24;
}

void PutField(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

} // namespace

EventRecord RecordAt(std::span<const std::uint8_t> recording, std::size_t index) {
    // The caller must keep index below the number of whole records; nothing here checks the
    // bounds.
    const std::uint8_t* p = recording.data() + index * sizeof(EventRecord);
    return EventRecord{Field(p), Field(p + 4), Field(p + 8), Field(p + 12), Field(p + 16)};
}

std::vector<EventRecord> WholeRecords(std::span<const std::uint8_t> recording) {
    // A trailing partial record is dropped: with 20-byte records, 45 bytes give two.
    std::vector<EventRecord> records(recording.size() / sizeof(EventRecord));
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i] = RecordAt(recording, i);
    return records;
}

// The field order is the one RecordAt reads, so bytes written here read back as the same record.
void AppendRecordBytes(std::vector<std::uint8_t>& out, const EventRecord& record) {
    for (std::uint32_t field :
         {record.message, record.paramL, record.paramH, record.time, record.hwnd})
        PutField(out, field);
}
