#include "recording_io.h"

#include "exception.h"
#include "files/recording_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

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

void CheckRecordingCanBeSaved(const std::string& path) {
    const QFileInfo file(FileName(path));
    const QByteArray folder = QFile::encodeName(file.absolutePath());
    // The save goes through a new file in the folder, or else writes the file in place.
    const bool folderWritable = file.dir().exists() && access(folder.constData(), W_OK | X_OK) == 0;
    const bool fileWritable = file.isFile() && access(path.c_str(), W_OK) == 0;
    if (file.isDir() || !(folderWritable || fileWritable))
        throw Exception("Cannot create file " + path);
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
