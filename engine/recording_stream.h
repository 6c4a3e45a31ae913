// The recording: a growable in-memory byte stream of 20-byte little-endian records with a current
// position. It grows in fixed blocks, so a long recording never needs a second copy of itself in
// memory while it grows.
#pragma once

#include "journal/event_record.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

class RecordingStream {
public:
    static constexpr std::size_t RecordSize = sizeof(EventRecord);

    std::size_t Size() const { return size_; }
    std::size_t Position() const { return position_; }
    void SetPosition(std::size_t position) { position_ = position; }

    // Size 0, position 0; the memory is given back.
    void Clear();
    void Rewind() { position_ = 0; }
    // Writes the record at the position, extending the stream past its end.
    // Throws Exception when the stream cannot grow.
    void AppendRecord(const EventRecord& record);
    // Copies up to 20 bytes from the position into `record` and advances by the number
    // copied; bytes that are not there leave the record's bytes as they were.
    std::size_t ReadRecord(EventRecord& record) {
        // The common case, one whole record inside one block, inline: the playback
        // callback copies it straight on into its event.
        const std::size_t inBlock = position_ % BlockSize;
        if (position_ + RecordSize <= size_ && inBlock + RecordSize <= BlockSize) {
            std::memcpy(&record, blocks_[position_ / BlockSize].get() + inBlock, RecordSize);
            position_ += RecordSize;
            return RecordSize;
        }
        return Read(&record, RecordSize);
    }
    // Moves the position one record towards the start (not before it).
    void StepBack() { position_ = position_ >= RecordSize ? position_ - RecordSize : 0; }

    // Raw bytes, for files: reads up to `count` bytes at the position / writes at it.
    std::size_t Read(void* buffer, std::size_t count);
    void Write(const void* buffer, std::size_t count);

    // Growth beyond this size fails as if memory had run out.
    void SetSizeLimit(std::size_t limit);

private:
    // A multiple of the record size, so that aligned records never straddle two blocks.
    static constexpr std::size_t BlockSize = RecordSize * 3276;

    void Reserve(std::size_t size);
    void UpdateCapacity();
    void CopyOut(std::size_t offset, std::uint8_t* out, std::size_t count) const;
    void CopyIn(std::size_t offset, const std::uint8_t* in, std::size_t count);

    std::vector<std::unique_ptr<std::uint8_t[]>> blocks_;
    std::size_t size_ = 0;
    std::size_t position_ = 0;
    std::size_t sizeLimit_ = SIZE_MAX;
    // Bytes that can be written without growing: the blocks held, within the size limit.
    std::size_t capacity_ = 0;
};
