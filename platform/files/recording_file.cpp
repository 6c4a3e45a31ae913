#include "files/recording_file.h"

#include "exception.h"
#include "recording_stream.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <vector>

namespace {

constexpr qint64 ChunkSize = 1 << 20;

std::string Text(const QString& text) {
    return text.toStdString();
}

[[noreturn]] void TooLarge(const QString& fileName) {
    throw Exception("Cannot load file " + Text(fileName) + ": it is larger than 1 GiB");
}

[[noreturn]] void ReadError(const QFile& file) {
    throw Exception("Cannot read file " + Text(file.fileName()) + ": " + Text(file.errorString()));
}

[[noreturn]] void WriteError(const QString& fileName, const QFileDevice& file) {
    throw Exception("Cannot write file " + Text(fileName) + ": " + Text(file.errorString()));
}

// Reads up to `limit` + 1 bytes, so that a caller sees when there are more than `limit`.
template <typename Sink> void ReadChunks(QFile& file, qint64 limit, Sink&& sink) {
    std::vector<char> buffer(ChunkSize);
    qint64 total = 0;
    while (total <= limit) {
        const qint64 got = file.read(buffer.data(), std::min(ChunkSize, limit + 1 - total));
        if (got < 0)
            ReadError(file);
        if (got == 0)
            return;
        total += got;
        if (total > limit)
            TooLarge(file.fileName());
        sink(buffer.data(), std::size_t(got));
    }
}

void WriteStream(QFileDevice& file, const QString& fileName, TRecordingStream& stream) {
    std::vector<char> buffer(ChunkSize);
    stream.Rewind();
    while (const std::size_t count = stream.Read(buffer.data(), buffer.size()))
        if (file.write(buffer.data(), qint64(count)) != qint64(count))
            WriteError(fileName, file);
}

} // namespace

void LoadRecordingFile(const QString& fileName, TRecordingStream& stream) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Exception("Cannot open file " + Text(fileName));
    if (!file.isSequential()) {
        if (file.size() > MaxRecordingFileSize)
            TooLarge(fileName);
        stream.Clear();
        ReadChunks(file, MaxRecordingFileSize,
                   [&stream](const char* data, std::size_t count) { stream.Write(data, count); });
        return;
    }
    // A pipe or device tells its size only at its end: read it all before the stream is
    // cleared, so an oversized one leaves the recording as it was.
    std::vector<char> content;
    ReadChunks(file, MaxRecordingFileSize, [&content](const char* data, std::size_t count) {
        content.insert(content.end(), data, data + count);
    });
    stream.Clear();
    stream.Write(content.data(), content.size());
}

void SaveRecordingFile(const QString& fileName, TRecordingStream& stream) {
    const QFileInfo target(fileName);
    // A device or pipe is written to, never replaced by a file.
    if (target.exists() && !target.isFile() && !target.isDir()) {
        QFile device(fileName);
        if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw Exception("Cannot create file " + Text(fileName));
        WriteStream(device, fileName, stream);
        return;
    }
    QSaveFile file(fileName);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        throw Exception("Cannot create file " + Text(fileName));
    if (!target.exists() &&
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        throw Exception("Cannot create file " + Text(fileName));
    }
    WriteStream(file, fileName, stream);
    if (!file.commit())
        WriteError(fileName, file);
}
