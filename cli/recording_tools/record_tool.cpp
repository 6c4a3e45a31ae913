/*
 * Runs a RecordTool over a list of inputs and saves what it gives. ToolRun opens each input in
 * turn and splits its pieces into records for the tool. When an input runs dry, it hands the
 * incomplete tail to EndInput. It returns output only once the tool has produced some.
 * WriteToolOutput runs one fresh tool to total the size, then a second one to stream the bytes to
 * SaveRecordingContent.
 */
#include "cli/recording_tools/record_tool.h"

#include "base/exception.h"
#include "cli/record_reader.h"
#include "storage/file_save.h"
#include "storage/recording_file.h"

#include <algorithm>
#include <optional>

namespace {

// The tool's output over all the inputs, a piece for each piece read.
class ToolRun {
public:
    ToolRun(const std::vector<std::string>& inputs, std::unique_ptr<RecordTool> tool)
        : inputs_(inputs), tool_(std::move(tool)) {}

    // The next piece of output, empty at the end.
    std::span<const char> Next() {
        out_.Clear();
        // Reading goes on while a piece produced no output, so an empty result means every input
        // is done, not just a piece the tool dropped.
        while (out_.Bytes().empty() && input_ < inputs_.size()) {
            if (!pieces_)
                pieces_.emplace(inputs_[input_]);
            const std::span<const char> piece = pieces_->Next();
            if (!piece.empty()) {
                splitter_.Add(
                    std::span(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size()),
                    [this](const EventRecord& record) { tool_->Add(record, out_); });
                continue;
            }
            // An empty piece ends this input: the tool sees its tail, and the splitter is reset so
            // the next input starts on a record boundary.
            tool_->EndInput(splitter_.Tail(), input_ + 1 == inputs_.size(), out_);
            pieces_.reset();
            splitter_ = RecordSplitter();
            ++input_;
        }
        return out_.Bytes();
    }

private:
    const std::vector<std::string>& inputs_;
    std::unique_ptr<RecordTool> tool_;
    std::size_t input_ = 0;
    std::optional<RecordingPieces> pieces_;
    RecordSplitter splitter_;
    RecordOutput out_;
};

} // namespace

void RecordOutput::Put(const EventRecord& record) {
    AppendRecordBytes(bytes_, record);
}

void RecordOutput::PutBytes(std::span<const std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void WriteToolOutput(const std::vector<std::string>& inputs, const std::string& out,
                     const std::function<std::unique_ptr<RecordTool>()>& makeTool) {
    std::uint64_t size = 0;
    {
        ToolRun counting(inputs, makeTool());
        for (std::span<const char> piece = counting.Next(); !piece.empty();
             piece = counting.Next()) {
            size += piece.size();
            // What Belvo would not load is not written.
            if (size > std::uint64_t(MaxRecordingFileSize))
                throw Exception("Cannot write file " + out + ": it would be larger than 1 GiB");
        }
    }

    ToolRun writing(inputs, makeTool());
    std::uint64_t written = 0;
    const auto next = [&] {
        const std::span<const char> piece = writing.Next();
        written += piece.size();
        // The second pass must give exactly the counted bytes: more at any point, or fewer when it
        // ends, means the inputs read differently.
        if (written > size || (piece.empty() && written != size))
            throw Exception("Cannot write file " + out +
                            ": an input changed while it was read (a pipe, for one, cannot be "
                            "read twice)");
        return piece;
    };
    // SameFile is asked for each input; the answer goes to the save, which then avoids writing
    // over a file still being read.
    const bool overAnInput = std::any_of(
        inputs.begin(), inputs.end(), [&out](const std::string& in) { return SameFile(in, out); });
    SaveRecordingContent(out, SaveContent{size, next}, overAnInput);
}
