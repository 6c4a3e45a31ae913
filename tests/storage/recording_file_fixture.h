// The recording file's tests: a stream filled with records, and saved to and loaded from a
// file with a name that is not ASCII.
#pragma once

#include "engine/recording_stream.h"
#include "storage/recording_file.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// Saves the position, reads everything from the start, then restores the position. Tests can
// compare content this way and still check the position on its own.
inline std::string Bytes(RecordingStream& stream) {
    std::string bytes(stream.Size(), '\0');
    const std::size_t position = stream.Position();
    stream.Rewind();
    stream.Read(bytes.data(), bytes.size());
    stream.SetPosition(position);
    return bytes;
}

inline void Fill(RecordingStream& stream, UINT records) {
    // Clearing first leaves exactly `records` records of 20 bytes each. The fields change with i,
    // so neighbouring records differ and a misplaced byte shows.
    stream.Clear();
    for (UINT i = 0; i < records; ++i)
        stream.AppendRecord(EventRecord{0x0100 + i % 9, i * 7919, i, i * 15, 0xA0000000 ^ i});
}

inline std::vector<std::string> FolderEntries(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(TestPath(folder)))
        names.push_back(TestName(entry.path().filename()));
    // Sorted, so a comparison does not depend on the order the directory lists its entries.
    std::sort(names.begin(), names.end());
    return names;
}

class RecordingFileTest : public testing::Test {
protected:
    void Save(const std::string& fileName) { SaveRecordingFile(fileName, stream); }
    void Load(const std::string& fileName) { LoadRecordingFile(fileName, stream); }

    TemporaryFolder folder;
    // Initialized after `folder`, which it uses, because members are initialized in declaration
    // order; its non-ASCII name puts every save and load through such a name.
    const std::string path = folder / "kayıt.rec";
    RecordingStream stream;
};
