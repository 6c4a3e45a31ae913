// Recovery files: where they go, who may read them, and which one is found next.
#include "storage/recovery_file.h"

#include "engine/recording_stream.h"
#include "raised_text.h"
#include "temporary_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>

namespace {

// HOME and XDG_STATE_HOME as the test sets them, and as they were afterwards.
class RecoveryFileTest : public testing::Test {
protected:
    // Records each variable's old value, or that it was unset, so TearDown can restore exactly
    // that.
    void SetUp() override {
        for (const char* name : {"HOME", "XDG_STATE_HOME"}) {
            const char* value = std::getenv(name);
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
        setenv("HOME", (home / "").c_str(), 1);
        // Unset, so each test starts with the default state folder.
        unsetenv("XDG_STATE_HOME");
        // One record, whose 20 bytes the first test compares.
        stream.AppendRecord(EventRecord{WM_KEYDOWN, 0x1E41, 0x1E, 0, 0});
    }
    void TearDown() override {
        for (const auto& [name, value] : saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

    TemporaryFolder home;
    RecordingStream stream;
    // Name and old value, nullopt for a variable that was unset.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

} // namespace

TEST_F(RecoveryFileTest, KeptInTheStateFolderForItsOwnerAlone) {
    struct Case {
        const char* name;
        std::optional<std::string> xdgStateHome;
        std::string folder;
    };
    const Case cases[] = {
        {"no XDG_STATE_HOME", std::nullopt, home / ".local/state/belvo"},
        {"a relative one, which does not count", "state", home / ".local/state/belvo"},
        {"an absolute one", home / "mine/state", home / "mine/state/belvo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only set when given. The first case relies on SetUp having unset it, and later cases
        // overwrite the value before.
        if (c.xdgStateHome)
            setenv("XDG_STATE_HOME", c.xdgStateHome->c_str(), 1);
        // A relative XDG_STATE_HOME is ignored and the folder falls back under HOME.
        EXPECT_EQ(RecoveryFolder(), c.folder);
        const std::string kept = KeepInRecoveryFile(stream, "interrupted");
        EXPECT_EQ(kept.rfind(c.folder + "/interrupted-", 0), 0u) << kept;
        // The expected string is given an explicit length of 20 because it holds zero bytes, where
        // a plain C string would end.
        EXPECT_EQ(FileText(kept), std::string("\x00\x01\x00\x00\x41\x1E\x00\x00\x1E\x00\x00\x00"
                                              "\x00\x00\x00\x00\x00\x00\x00\x00",
                                              20));
        // The loop below cuts one trailing name per step, stopping at home. For the first case it
        // checks home/.local/state/belvo, home/.local/state and home/.local.
        EXPECT_EQ(FileMode(kept), 0600u);
        // Every folder made on the way is the owner's alone too.
        for (std::string folder = c.folder; folder != home.Path().string();
             folder = folder.substr(0, folder.rfind('/')))
            EXPECT_EQ(FileMode(folder), 0700u) << folder;
    }
}

TEST_F(RecoveryFileTest, TheOldestOfAKindIsFoundUntilItChangesKind) {
    EXPECT_EQ(OldestRecoveryFile("interrupted"), std::nullopt);
    const std::string second = KeepInRecoveryFile(stream, "interrupted");
    // A second kind, to check that kinds are kept apart.
    const std::string other = KeepInRecoveryFile(stream, "belvo-rec");
    const std::string first = KeepInRecoveryFile(stream, "interrupted");
    // Two files of the same kind kept one after the other get different names.
    EXPECT_NE(first, second);
    // Kept by an earlier run of the program.
    std::filesystem::last_write_time(first, std::filesystem::last_write_time(second) -
                                                std::chrono::hours(1));
    // `first` was made last but dated an hour earlier, so "oldest" goes by modification time, not
    // by the order the files were made.
    EXPECT_EQ(OldestRecoveryFile("interrupted"), first);

    const std::string recovered = ChangeRecoveryFileKind(first, "interrupted", "recovered");
    // Only the kind at the start of the name changes; everything after the folder, the slash and
    // "interrupted" is kept.
    EXPECT_EQ(recovered,
              RecoveryFolder() + "/recovered" +
                  first.substr(RecoveryFolder().size() + 1 + std::strlen("interrupted")));
    EXPECT_EQ(FileMode(recovered), 0600u);
    // Once renamed it no longer counts as "interrupted", so `second` is now the oldest, and the
    // other kind is unaffected.
    EXPECT_EQ(OldestRecoveryFile("interrupted"), second);
    EXPECT_EQ(OldestRecoveryFile("belvo-rec"), other);
    // The file is gone under its old name, and the error carries the system's reason.
    EXPECT_EQ(RaisedText([&] { ChangeRecoveryFileKind(first, "interrupted", "recovered"); }),
              "Cannot rename file " + first + ": No such file or directory");
}

TEST_F(RecoveryFileTest, AFolderThatCannotBeMadeIsReportedWithItsReason) {
    // A file where the state folder should be, so making state/belvo below it fails with ENOTDIR.
    WriteText(home / "state", "a file where the folder should be");
    setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
    EXPECT_EQ(RaisedText([&] { KeepInRecoveryFile(stream, "interrupted"); }),
              "Cannot create folder " + (home / "state/belvo") + ": Not a directory");
}
