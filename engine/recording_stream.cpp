/*
 * Implements the block-backed stream. Bytes live in fixed-size blocks that are added but never
 * moved. size_ marks the written end and position_ is the cursor. capacity_ caches how much can be
 * written without growing: the smaller of the bytes the blocks hold and the size limit. Write and
 * AppendRecord grow through Reserve and copy in across block boundaries; Read copies out the same
 * way.
 */
#include "engine/recording_stream.h"

#include "base/exception.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

// Records are copied to and from the blocks byte for byte, so their layout is the machine's.
static_assert(std::endian::native == std::endian::little,
              "records are kept in memory as they are on disk, little-endian");

void RecordingStream::Clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    size_ = 0;
    position_ = 0;
    UpdateCapacity();
}

void RecordingStream::SetSizeLimit(std::size_t limit) {
    sizeLimit_ = limit;
    UpdateCapacity();
}

void RecordingStream::UpdateCapacity() {
    // Every change to blocks_ or sizeLimit_ is followed by this, so the fast paths can compare
    // against capacity_ alone.
    capacity_ = std::min(blocks_.size() * BlockSize, sizeLimit_);
}

void RecordingStream::Reserve(std::size_t size) {
    // A request past the limit fails before any block is added, with the same message as a failed
    // allocation.
    if (size > sizeLimit_)
        throw Exception("Out of memory while expanding memory stream");
    try {
        while (blocks_.size() * BlockSize < size)
            blocks_.push_back(std::make_unique<std::uint8_t[]>(BlockSize));
    } catch (const std::bad_alloc&) {
        // Blocks added before the allocation failed are kept, and capacity_ is updated to count
        // them.
        UpdateCapacity();
        throw Exception("Out of memory while expanding memory stream");
    }
    UpdateCapacity();
}

void RecordingStream::CopyOut(std::size_t offset, std::uint8_t* out, std::size_t count) const {
    while (count > 0) {
        // With 65520-byte blocks, 20 bytes at offset 65510 are copied as 10 bytes from the end of
        // block 0, then 10 from the start of block 1.
        const std::size_t inBlock = offset % BlockSize;
        const std::size_t n = std::min(count, BlockSize - inBlock);
        std::memcpy(out, blocks_[offset / BlockSize].get() + inBlock, n);
        out += n;
        offset += n;
        count -= n;
    }
}

void RecordingStream::CopyIn(std::size_t offset, const std::uint8_t* in, std::size_t count) {
    while (count > 0) {
        const std::size_t inBlock = offset % BlockSize;
        const std::size_t n = std::min(count, BlockSize - inBlock);
        std::memcpy(blocks_[offset / BlockSize].get() + inBlock, in, n);
        in += n;
        offset += n;
        count -= n;
    }
}

void RecordingStream::Write(const void* buffer, std::size_t count) {
    // Writing inside the stream overwrites; writing past size_ moves the end.
    const std::size_t end = position_ + count;
    if (end > capacity_)
        Reserve(end);
    CopyIn(position_, static_cast<const std::uint8_t*>(buffer), count);
    position_ = end;
    size_ = std::max(size_, end);
}

std::size_t RecordingStream::Read(void* buffer, std::size_t count) {
    // At or past the end nothing is read and the position stays.
    if (position_ >= size_)
        return 0;
    const std::size_t n = std::min(count, size_ - position_);
    CopyOut(position_, static_cast<std::uint8_t*>(buffer), n);
    position_ += n;
    return n;
}

void RecordingStream::AppendRecord(const EventRecord& record) {
    // The common case, one whole record inside the last block, without the general loop.
    const std::size_t inBlock = position_ % BlockSize;
    // The fast path needs room without growing and a record wholly inside one block. A position
    // that is not a multiple of 20 can straddle two blocks and takes Write instead.
    if (position_ + RecordSize <= capacity_ && inBlock + RecordSize <= BlockSize) {
        std::memcpy(blocks_[position_ / BlockSize].get() + inBlock, &record, RecordSize);
        position_ += RecordSize;
        size_ = std::max(size_, position_);
        return;
    }
    Write(&record, RecordSize);
}
