// The tools that turn recordings into a new one (cut, concat, cap-idle, thin-moves, repair)
// work record by record, and their output is written as it is made: memory does not grow with
// the recording. A tool sees each record of its inputs in order and puts what it keeps, or
// adds, to a RecordOutput.
#pragma once

#include "journal/event_record.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The bytes a tool gives for the records it was handed so far.
class RecordOutput {
public:
    void Put(const EventRecord& record);
    // Bytes as they are: an incomplete last record kept where it was.
    void PutBytes(std::span<const std::uint8_t> bytes);

    std::span<const char> Bytes() const {
        return {reinterpret_cast<const char*>(bytes_.data()), bytes_.size()};
    }
    void Clear() { bytes_.clear(); }

private:
    std::vector<std::uint8_t> bytes_;
};

class RecordTool {
public:
    virtual ~RecordTool() = default;
    virtual void Add(const EventRecord& record, RecordOutput& out) = 0;
    // The end of one input: `tail` holds its incomplete last record (often nothing), `last`
    // says whether more inputs follow.
    virtual void EndInput(std::span<const std::uint8_t> tail, bool last, RecordOutput& out) = 0;
};

// Runs a fresh tool over the inputs, in order, and writes what it gives to `out` as compile
// writes its file: `out` is replaced only once complete, a new one is readable by its owner
// only, and one larger than Belvo loads (1 GiB) is refused. `out` may be one of the inputs
// where its folder can be written; it is never written in place while it is still to be
// read. The tool runs twice, once to learn the size and find any failure before a byte is
// written, once to write.
void WriteToolOutput(const std::vector<std::string>& inputs, const std::string& out,
                     const std::function<std::unique_ptr<RecordTool>()>& makeTool);
