// Records out of a recording's bytes, which are little-endian whatever the machine.
#pragma once

#include "journal/event_record.h"

#include <cstdint>
#include <span>
#include <vector>

EventRecord RecordAt(std::span<const std::uint8_t> recording, std::size_t index);
// The whole records; a trailing incomplete one is left out.
std::vector<EventRecord> WholeRecords(std::span<const std::uint8_t> recording);
void AppendRecordBytes(std::vector<std::uint8_t>& out, const EventRecord& record);
