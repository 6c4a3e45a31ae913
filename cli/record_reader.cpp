#include "record_reader.h"

namespace {

UINT Field(const std::uint8_t* p) {
    return UINT(p[0]) | UINT(p[1]) << 8 | UINT(p[2]) << 16 | UINT(p[3]) << 24;
}

void PutField(std::vector<std::uint8_t>& out, UINT value) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

} // namespace

EVENTMSG RecordAt(std::span<const std::uint8_t> recording, std::size_t index) {
    const std::uint8_t* p = recording.data() + index * sizeof(EVENTMSG);
    return EVENTMSG{Field(p), Field(p + 4), Field(p + 8), Field(p + 12), Field(p + 16)};
}

std::vector<EVENTMSG> WholeRecords(std::span<const std::uint8_t> recording) {
    std::vector<EVENTMSG> records(recording.size() / sizeof(EVENTMSG));
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i] = RecordAt(recording, i);
    return records;
}

void AppendRecordBytes(std::vector<std::uint8_t>& out, const EVENTMSG& record) {
    for (UINT field : {record.message, record.paramL, record.paramH, record.time, record.hwnd})
        PutField(out, field);
}
