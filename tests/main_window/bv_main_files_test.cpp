// Loading and saving through the window: the file dialogs (replaced through their seam, and
// once the real one), the settings file that remembers the last file, and the failures.
#include "main_form_fixture.h"

#include "small_file_system.h"
#include "widgets/number_box.h"

#include <QComboBox>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTimer>

#include <X11/keysym.h>

#include <filesystem>
#include <optional>

namespace {

// Expected enabled buttons: idle with a recording adds save and play to record and load, and idle
// with an empty recording leaves only record and load.
const QStringList IdleWithRecording{"BTNKayit", "BTNKaydet", "BTNCalis", "BTNYukle"};
const QStringList IdleWithoutRecording{"BTNKayit", "BTNYukle"};

// Gives "(missing)" when the file cannot be opened, so comparing a missing file fails with a
// readable value instead of matching an empty file's bytes.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// ASSERT_TRUE in a void helper only returns from the helper, so the calling test carries on and a
// failed write also shows up later as a content mismatch.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

class FileCommandsTest : public MainFormTest {
public:
    // Each setup replaces the dialog runner. The runner logs the name each dialog starts with and
    // answers with nextChoice, where std::nullopt plays a cancelled dialog. dialogsStartedAt is
    // cleared because several tests call TearDown and SetUp again within one test.
    void SetUp() override {
        MainFormTest::SetUp();
        dialogsStartedAt.clear();
        FileDialog::SetRunner([this](FileDialog& dialog) {
            dialogsStartedAt.push_back(dialog.FileName);
            return nextChoice;
        });
    }

    QString Ini() const { return QString::fromStdString(IniFileName); }
    // Reads the recording without disturbing the recorder: it saves the position, rewinds, reads
    // the stream in full, then restores the position. Example: a stream of two 20-byte records
    // sitting at position 40 yields 40 bytes and is left at 40.
    QByteArray StreamBytes() const {
        RecordingStream& stream = TheRecorder->Stream;
        const std::size_t keep = stream.Position();
        QByteArray bytes(static_cast<qsizetype>(stream.Size()), '\0');
        stream.Rewind();
        stream.Read(bytes.data(), stream.Size());
        stream.SetPosition(keep);
        return bytes;
    }
    // The choice is set before the click because the runner reads nextChoice while the click is
    // handled. The point (20, 10) lies inside every 45 by 22 button.
    void ChooseAndClick(std::optional<QString> choice, const char* button) {
        nextChoice = std::move(choice);
        input.Click(Find(button), QPoint(20, 10));
        ASSERT_TRUE(input.Settle());
    }

    // Answer given to the next dialog; empty means cancel.
    std::optional<QString> nextChoice;
    // Start names of every dialog run since the last SetUp, in order.
    std::vector<QString> dialogsStartedAt;
};

// 50 records of 20 bytes give the 1000 bytes asserted. Load(3) then replaces them, so the last
// comparison passes only if the load really read the saved file.
TEST_F(FileCommandsTest, SaveThenLoadGivesTheRecordingBackByteForByte) {
    Record(50);
    const QByteArray recorded = StreamBytes();
    ASSERT_EQ(recorded.size(), 50 * 20);

    ChooseAndClick(Path("macro.rec"), "BTNKaydet");
    EXPECT_EQ(FileBytes(Path("macro.rec")), recorded);

    Load(3);
    ChooseAndClick(Path("macro.rec"), "BTNYukle");
    EXPECT_EQ(StreamBytes(), recorded);
    EXPECT_EQ(EnabledButtons(), IdleWithRecording);
    EXPECT_TRUE(errors.empty());
}

// After the first save the settings file holds only the [LastFile] section with key 1, written
// with bare line feeds.
TEST_F(FileCommandsTest, TheLastFileIsRememberedAcrossRunsUnderOneKey) {
    Record(2);
    ChooseAndClick(Path("first.rec"), "BTNKaydet");
    const QByteArray settings = FileBytes(Ini());
    EXPECT_EQ(settings, "[LastFile]\n1=" + Path("first.rec").toUtf8() + "\n");

    // The same run: the save dialog keeps its name; the open dialog reads the shared key.
    ChooseAndClick(std::nullopt, "BTNKaydet");
    ChooseAndClick(std::nullopt, "BTNYukle");
    // Start names: empty for the first save, then first.rec for both the second save and the load,
    // although both were cancelled.
    EXPECT_EQ(dialogsStartedAt, (std::vector<QString>{{}, Path("first.rec"), Path("first.rec")}));
    // The next run starts the open dialog from the file saved in this one.
    TearDown();
    SetUp();
    ChooseAndClick(std::nullopt, "BTNYukle");
    EXPECT_EQ(dialogsStartedAt, std::vector<QString>{Path("first.rec")});
    // The cancelled load in the new run leaves the settings file exactly as the first save wrote
    // it.
    EXPECT_EQ(FileBytes(Ini()), settings);
}

TEST_F(FileCommandsTest, CancellingChangesNeitherTheRecordingNorTheSettingsFile) {
    // Carriage returns, a leading comment line and an unrelated section make any rewrite of the
    // file visible in the byte comparison.
    const QByteArray settings = "; kept\r\n[Other]\r\nkey=value\r\n[LastFile]\r\n1=/x/y.rec\r\n";
    WriteFile(Ini(), settings);
    Record(2);
    const QByteArray before = StreamBytes();
    ChooseAndClick(std::nullopt, "BTNYukle");
    ChooseAndClick(std::nullopt, "BTNKaydet");
    EXPECT_EQ(StreamBytes(), before);
    EXPECT_EQ(FileBytes(Ini()), settings);
    // Both dialogs start from the key read out of this hand-written file.
    EXPECT_EQ(dialogsStartedAt, (std::vector<QString>{"/x/y.rec", "/x/y.rec"}));
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileCommandsTest, FailuresAreShownAndLeaveTheRecordingAsItWas) {
    // A regular file used as a folder makes creating anything beneath it fail with "Not a
    // directory".
    WriteFile(Path("plain-file"), "not a folder");
    struct Case {
        const char* name;
        const char* button;
        QString choice;
        QString ini;
        QString error;
    };
    const QString missing = Path("missing.rec");
    const QString underAFile = Path("plain-file") + "/x.rec";
    const QString iniUnderAFile = Path("plain-file") + "/Belvo.ini";
    const Case cases[] = {
        {"load of a missing file", "BTNYukle", missing, Path("Belvo.ini"),
         "Cannot open file " + missing + "."},
        {"save where no file can be made", "BTNKaydet", underAFile, Path("Belvo.ini"),
         "Cannot create file " + underAFile + "."},
        // Reading a process's memory at address 0 fails with an I/O error.
        {"load whose read fails", "BTNYukle", "/proc/self/mem", Path("Belvo.ini"),
         "Cannot read file /proc/self/mem: Input/output error."},
        {"settings file cannot be written, load", "BTNYukle", Path("macro.rec"), iniUnderAFile,
         "Unable to write to " + iniUnderAFile + ": Not a directory."},
        {"settings file cannot be written, save", "BTNKaydet", Path("new.rec"), iniUnderAFile,
         "Unable to write to " + iniUnderAFile + ": Not a directory."},
    };
    WriteFile(Path("macro.rec"), QByteArray(40, '\x01'));
    // Each case restarts the window and then points IniFileName at its settings path before
    // recording two records to compare against.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        IniFileName = c.ini.toStdString();
        Record(2);
        const QByteArray before = StreamBytes();
        ChooseAndClick(c.choice, c.button);
        // Each case expects exactly one message. The recording must survive every case, including
        // the load of macro.rec whose settings write fails. No case may leave new.rec behind, not
        // even the save whose settings write fails.
        EXPECT_EQ(errors, std::vector<QString>{c.error});
        EXPECT_EQ(StreamBytes(), before);
        EXPECT_FALSE(QFile::exists(Path("new.rec")));
    }
}

TEST_F(FileCommandsTest, SavingOnAFullDiskIsShownAndKeepsTheOldFile) {
    const SmallFileSystem disk;
    // Skipped, with SmallFileSystem's reason, where a small disk cannot be provided.
    if (!disk.Unavailable().empty())
        GTEST_SKIP() << disk.Unavailable();
    const QString old = QString::fromStdString(disk / "macro.rec");
    WriteFile(old, QByteArray(40, '\x01'));
    // The old file gets its 40 bytes before the disk is filled, so the failing save must leave
    // existing contents intact, not just avoid creating a file.
    disk.Fill();
    Record(2);
    const QByteArray recorded = StreamBytes();
    ChooseAndClick(old, "BTNKaydet");
    EXPECT_EQ(errors,
              std::vector<QString>{"Cannot write file " + old + ": No space left on device."});
    EXPECT_EQ(FileBytes(old), QByteArray(40, '\x01'));
    EXPECT_EQ(StreamBytes(), recorded);
    EXPECT_EQ(EnabledButtons(), IdleWithRecording);
}

TEST_F(FileCommandsTest, AnEmptyFileEmptiesTheRecording) {
    WriteFile(Path("empty.rec"), {});
    WriteFile(Path("macro.rec"), QByteArray(40, '\x01'));
    struct Case {
        int repeat;
        std::vector<QString> errors;
    };
    const Case cases[] = {
        {1, {}},
        // The refresh tries to play and fails; play and save still follow the recording.
        {3, {"Recorder: Nothing to play."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.repeat);
        TearDown();
        SetUp();
        // macro.rec is loaded first so the empty load has a 40-byte recording to clear, as the
        // asserted idle-with-recording buttons confirm.
        ChooseAndClick(Path("macro.rec"), "BTNYukle");
        ASSERT_EQ(EnabledButtons(), IdleWithRecording);
        Find<NumberBox>("SpinEdit")->SetValue(c.repeat);
        ChooseAndClick(Path("empty.rec"), "BTNYukle");
        EXPECT_EQ(TheRecorder->Stream.Size(), 0u);
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(EnabledButtons(), IdleWithoutRecording);
    }
}

TEST_F(FileCommandsTest, PlayNeedsAWholeRecordAndSaveAnyByte) {
    struct Case {
        int size;
        QStringList buttons;
    };
    // 7 bytes is less than one 20-byte record, so save is enabled but play is not. 20 and 27 bytes
    // each hold at least one whole record, so play is enabled too.
    const Case cases[] = {
        {7, {"BTNKayit", "BTNKaydet", "BTNYukle"}},
        {20, IdleWithRecording},
        {27, IdleWithRecording},
    };
    // The window is not restarted between cases; each load replaces the previous recording.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        WriteFile(Path("macro.rec"), QByteArray(c.size, '\x01'));
        ChooseAndClick(Path("macro.rec"), "BTNYukle");
        EXPECT_EQ(EnabledButtons(), c.buttons);
    }
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileCommandsTest, AFailedReadLeavesPlayAndSaveAsTheRecordingIs) {
    Record(3);
    ChooseAndClick(QStringLiteral("/proc/self/mem"), "BTNYukle");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].startsWith("Cannot read file /proc/self/mem")) << errors[0].toStdString();
    // Whatever the failed load left of the recording, play and save go by it.
    const qsizetype size = StreamBytes().size();
    // The rule as numbers: play needs at least 20 bytes and save at least one, whatever size the
    // failed read left.
    EXPECT_EQ(Find("BTNCalis")->isEnabled(), size >= 20);
    EXPECT_EQ(Find("BTNKaydet")->isEnabled(), size > 0);
}

TEST_F(FileCommandsTest, SavingAnEmptyRecordingWritesNothing) {
    const QByteArray old(40, '\x01');
    WriteFile(Path("macro.rec"), old);
    ASSERT_EQ(TheRecorder->Stream.Size(), 0u);
    // The save button is disabled then; the command itself must not save nothing either.
    for (const char* name : {"macro.rec", "new.rec"}) {
        SCOPED_TRACE(name);
        // The click handler is called directly because the disabled button would ignore a click.
        // nextChoice is set anyway, so a dialog asked for by mistake would get a file to write.
        nextChoice = Path(name);
        form->BTNKaydetClick();
    }
    EXPECT_EQ(FileBytes(Path("macro.rec")), old);
    EXPECT_FALSE(QFile::exists(Path("new.rec")));
    // Nothing to save: no dialog asks for a file, and the command says nothing.
    EXPECT_TRUE(dialogsStartedAt.empty());
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileCommandsTest, ALoadWithRepeatsStartsPlayingAtOnce) {
    // 60 bytes are three whole records. With a repeat count of 2, the load itself starts playback
    // and the box drops to 1.
    WriteFile(Path("macro.rec"), QByteArray(60, '\0'));
    Find<NumberBox>("SpinEdit")->SetValue(2);
    ChooseAndClick(Path("macro.rec"), "BTNYukle");
    EXPECT_TRUE(sim.IsHooked(WH_JOURNALPLAYBACK));
    EXPECT_EQ(Find<NumberBox>("SpinEdit")->text(), "1");
}

TEST_F(FileCommandsTest, TheRealOpenDialogShowsTheFiltersAndTakesATypedName) {
    // A null runner brings back the real QFileDialog, which UseFileDialog's callback then drives.
    FileDialog::SetRunner(nullptr);
    std::filesystem::create_directory(folder.Path() / "records");
    const QString records = Path("records");
    WriteFile(records + "/a.rec", QByteArray(20, '\x02'));
    WriteFile(records + "/noext", QByteArray(40, '\x03'));
    // The settings key names a.rec, so the dialog's starting name can be checked against it.
    WriteFile(Ini(), "[LastFile]\n1=" + (records + "/a.rec").toUtf8() + "\n");

    QStringList filterLabels;
    QStringList shownWithRecFilter;
    QStringList shownWithAllFilter;
    QString startName;
    UseFileDialog("BTNYukle", [&](QFileDialog& dialog) {
        // The filter combo and the name edit are found by object name among QFileDialog's own
        // child widgets.
        auto* filters = dialog.findChild<QComboBox*>("fileTypeCombo");
        auto* model = dialog.findChild<QFileSystemModel*>();
        auto* name = dialog.findChild<QLineEdit*>("fileNameEdit");
        for (int i = 0; i < filters->count(); ++i)
            filterLabels << filters->itemText(i);
        startName = name->text();
        // Sorted names that the dialog's file system model lists under the records folder.
        const auto shown = [&] {
            QStringList names;
            const QModelIndex dir = model->index(records);
            for (int row = 0; row < model->rowCount(dir); ++row)
                names << model->index(row, 0, dir).data().toString();
            names.sort();
            return names;
        };
        (void)QTest::qWaitFor([&] { return !shown().isEmpty(); });
        // The model fills in the background, so the lists are read only after qWaitFor sees rows.
        // A timeout is not asserted; it shows up in the comparisons below.
        shownWithRecFilter = shown();
        // Index 1 is the "Tüm Belgeler (*.*)" filter, under which noext appears too.
        dialog.selectNameFilter(dialog.nameFilters().at(1));
        (void)QTest::qWaitFor([&] { return shown().size() == 2; });
        shownWithAllFilter = shown();
        // Typing over the selected name and pressing Return accepts noext, a file the first filter
        // hid.
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, "noext");
        QTest::keyClick(name, Qt::Key_Return);
    });

    EXPECT_EQ(filterLabels, QStringList({"*.rec", "Tüm Belgeler (*.*)"}));
    EXPECT_EQ(startName, "a.rec");
    EXPECT_EQ(shownWithRecFilter, QStringList{"a.rec"});
    EXPECT_EQ(shownWithAllFilter, QStringList({"a.rec", "noext"}));
    // The 40 bytes of noext are loaded, and the settings key now names that file.
    EXPECT_EQ(TheRecorder->Stream.Size(), 40u);
    EXPECT_EQ(FileBytes(Ini()), "[LastFile]\n1=" + (records + "/noext").toUtf8() + "\n");
    EXPECT_TRUE(errors.empty());
}

} // namespace
