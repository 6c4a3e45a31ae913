/*
 * Loads and saves recording files through the general file reader and saver, turning their failure
 * codes into Exceptions that name the file. Loading pulls pieces from the FileReader inside
 * RecordingPieces into a separate stream. Saving gives SaveFile content that reads the stream
 * through one reused buffer.
 */
#include "storage/recording_file.h"

#include "base/exception.h"
#include "engine/recording_stream.h"
#include "storage/file_read.h"
#include "storage/file_save.h"
#include "storage/system_files.h"

#include <utility>
#include <vector>

namespace {

constexpr std::size_t PieceSize = 1 << 20;

} // namespace

void LoadRecordingFile(const std::string& fileName, RecordingStream& stream) {
    // Into a stream of its own, which replaces the recording only once the whole file is in:
    // a failure part way leaves the recording as it was.
    RecordingStream loaded;
    ReadRecordingPieces(fileName, [&loaded](std::span<const char> piece) {
        loaded.Write(piece.data(), piece.size());
    });
    stream = std::move(loaded);
}

void ReadRecordingPieces(const std::string& fileName,
                         const std::function<void(std::span<const char>)>& sink) {
    RecordingPieces pieces(fileName);
    // Next throws on any failure, so an empty piece that reaches this loop means the whole file
    // was read.
    for (std::span<const char> piece = pieces.Next(); !piece.empty(); piece = pieces.Next())
        sink(piece);
}

RecordingPieces::RecordingPieces(const std::string& fileName)
    : fileName_(fileName), reader_(fileName, MaxRecordingFileSize) {}

std::span<const char> RecordingPieces::Next() {
    const std::span<const char> piece = reader_.Next();
    // A failure shows only as an empty piece, so the result is checked only then.
    if (!piece.empty())
        return piece;
    const ReadResult& read = reader_.Result();
    switch (read.failure) {
    case ReadResult::Failure::None:
        break;
    case ReadResult::Failure::Open:
        throw Exception("Cannot open file " + fileName_);
    case ReadResult::Failure::TooLarge:
        throw Exception("Cannot load file " + fileName_ + ": it is larger than 1 GiB");
    case ReadResult::Failure::Read:
        throw Exception("Cannot read file " + fileName_ + ": " + SystemErrorText(read.error));
    }
    // Failure::None with an empty piece means the end of the file.
    return {};
}

void SaveRecordingFile(const std::string& fileName, RecordingStream& stream) {
    std::vector<char> buffer(PieceSize);
    stream.Rewind();
    // Each call reads up to 1 MiB into the same buffer, so a piece is valid only until the next
    // call. A read of 0 bytes gives the empty piece that ends the content.
    const SaveContent content{stream.Size(), [&stream, &buffer] {
                                  return std::span<const char>(
                                      buffer.data(), stream.Read(buffer.data(), buffer.size()));
                              }};
    try {
        SaveRecordingContent(fileName, content);
    } catch (const Exception&) {
        // The position is moved to the end on failure as well as on success, so the stream ends
        // the same way however far the save got.
        stream.SetPosition(stream.Size());
        throw;
    }
    stream.SetPosition(stream.Size());
}

void SaveRecordingContent(const std::string& fileName, const SaveContent& content,
                          bool readsTheFile) {
    const SaveResult saved =
        SaveFile(fileName, content, {.ownerOnly = true, .mayWriteInPlace = !readsTheFile});
    switch (saved.failure) {
    case SaveResult::Failure::None:
        return;
    case SaveResult::Failure::Create:
        throw Exception("Cannot create file " + fileName);
    case SaveResult::Failure::Write:
        throw Exception("Cannot write file " + fileName + ": " + SystemErrorText(saved.error));
    }
}
