#include "recording_io.h"

#include "files/recording_file.h"

#include <QFile>

namespace {

// File names are bytes on Linux; this keeps any name the shell passed.
QString FileName(const std::string& path) {
    return QFile::decodeName(path.c_str());
}

} // namespace

void LoadRecording(const std::string& path, TRecordingStream& stream) {
    LoadRecordingFile(FileName(path), stream);
}

void SaveRecording(const std::string& path, TRecordingStream& stream) {
    SaveRecordingFile(FileName(path), stream);
}

std::vector<std::uint8_t> ReadRecordingFile(const std::string& path) {
    TRecordingStream stream;
    LoadRecording(path, stream);
    std::vector<std::uint8_t> bytes(stream.Size());
    stream.Rewind();
    stream.Read(bytes.data(), bytes.size());
    return bytes;
}

void WriteRecordingFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    TRecordingStream stream;
    stream.Write(bytes.data(), bytes.size());
    SaveRecording(path, stream);
}
