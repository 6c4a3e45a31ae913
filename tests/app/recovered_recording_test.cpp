// At start, the recording that the last run could not finish is loaded as Yükle loads a
// file, and a notice that waits for nobody says once where it came from.
#include "app/recovered_recording.h"

#include "engine/recording_stream.h"
#include "main_window/bv_main.h"
#include "raised_text.h"
#include "storage/recovery_file.h"
#include "temporary_folder.h"
#include "test_recorder.h"
#include "widgets/flat_button.h"

#include <QApplication>
#include <QMessageBox>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

// Lists the visible top-level message boxes; a notice that does not wait for the user stays among
// them after the call that opened it has returned.
std::vector<QMessageBox*> Notices() {
    std::vector<QMessageBox*> notices;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible())
            notices.push_back(box);
    }
    return notices;
}

std::string Bytes(RecordingStream& stream) {
    // Rewinds before reading so the copy starts at the first byte, whatever position earlier
    // appends or reads left.
    std::string bytes(stream.Size(), '\0');
    stream.Rewind();
    stream.Read(bytes.data(), bytes.size());
    return bytes;
}

class RecoveredRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Points XDG_STATE_HOME into this test's temporary folder, so state kept under it by the
        // code under test stays in that folder.
        setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
        RenewRecorder();
        IniFileName = folder / "Belvo.ini";
        form = std::make_unique<TbvMainForm>();
        form->show();
    }
    void TearDown() override {
        // Each notice still shown is deleted, so the next test's count of notices starts at zero.
        for (QMessageBox* notice : Notices())
            delete notice;
        form.reset();
        TheRecorder->OnChange = nullptr;
        unsetenv("XDG_STATE_HOME");
    }

    TemporaryFolder folder;
    std::unique_ptr<TbvMainForm> form;
};

} // namespace

TEST_F(RecoveredRecordingTest, IsLoadedAsYukleLoadsAFileAndSaidOnce) {
    RecordingStream interrupted;
    interrupted.AppendRecord(EventRecord{WM_KEYDOWN, 0x1E41, 0x1E, 0, 0});
    interrupted.AppendRecord(EventRecord{WM_KEYUP, 0x1E41, 0x1E, 90, 0});
    const std::string kept = KeepInRecoveryFile(interrupted, InterruptedRecordingKind);
    // The play button is disabled before loading, so its being enabled afterwards comes from the
    // load.
    ASSERT_FALSE(form->BTNCalis->isEnabled());

    LoadInterruptedRecording(*form);
    EXPECT_EQ(Bytes(TheRecorder->Stream), Bytes(interrupted));
    EXPECT_EQ(TheRecorder->State, rsIdle);
    EXPECT_EQ(form->windowTitle(), "B e k l i y o r . . .");
    EXPECT_TRUE(form->BTNCalis->isEnabled());
    EXPECT_TRUE(form->BTNKaydet->isEnabled());

    const std::optional<std::string> recovered = OldestRecoveryFile(RecoveredRecordingKind);
    ASSERT_TRUE(recovered);
    // The interrupted-kind file is gone and a recovered-kind file holds the same bytes, so the
    // next start does not load it again.
    EXPECT_FALSE(std::filesystem::exists(kept));
    EXPECT_EQ(FileText(*recovered), Bytes(interrupted));
    const std::vector<QMessageBox*> notices = Notices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_FALSE(notices[0]->isModal());
    EXPECT_EQ(notices[0]->icon(), QMessageBox::Information);
    EXPECT_EQ(notices[0]->text().toStdString(),
              "Belvo'nun önceki çalışmasında yarıda kalan kayıt yüklendi. Kaydın bir kopyası "
              "şu dosyada duruyor:\n" +
                  *recovered);

    // Said once: the next start finds nothing to load.
    TheRecorder->Stream.Clear();
    // The stream was cleared first, so a stream that is still empty after this second call shows
    // that nothing was loaded; the notice count stays at one.
    LoadInterruptedRecording(*form);
    EXPECT_EQ(TheRecorder->Stream.Size(), 0u);
    EXPECT_EQ(Notices().size(), 1u);
}

TEST_F(RecoveredRecordingTest, ARecoveryFileThatCannotBeLoadedStaysForTheNextStart) {
    RecordingStream interrupted;
    interrupted.AppendRecord(EventRecord{WM_KEYDOWN, 0x1E41, 0x1E, 0, 0});
    const std::string kept = KeepInRecoveryFile(interrupted, InterruptedRecordingKind);
    // Larger than a recording may be.
    ASSERT_EQ(truncate(kept.c_str(), (off_t(1) << 30) + 20), 0);
    EXPECT_EQ(RaisedText([&] { LoadInterruptedRecording(*form); }),
              "Cannot load file " + kept + ": it is larger than 1 GiB");
    EXPECT_EQ(OldestRecoveryFile(InterruptedRecordingKind), kept);
    EXPECT_TRUE(Notices().empty());
}
