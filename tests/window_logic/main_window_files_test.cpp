// The file commands and the last-file memory, on the settings file in the test's folder.
#include "window_logic_fixture.h"

#include <filesystem>

namespace {

class FileCommandsTest : public WindowLogicTest {
public:
    std::string Path(const std::string& name) const { return folder / name; }
    std::string Settings() const {
        return std::filesystem::exists(TestPath(IniFileName)) ? FileText(IniFileName) : "(missing)";
    }
    // The recording's bytes, its position left where it was.
    std::string StreamBytes() const {
        RecordingStream& stream = TheRecorder->Stream;
        const std::size_t keep = stream.Position();
        std::string bytes(stream.Size(), '\0');
        stream.Rewind();
        stream.Read(bytes.data(), bytes.size());
        stream.SetPosition(keep);
        return bytes;
    }
    void Choose(std::optional<std::string> choice) { window.choices.push_back(std::move(choice)); }
};

TEST_F(FileCommandsTest, TheLastFileIsRememberedAndBothDialogsStartFromIt) {
    Record(2);
    // First run: no settings file, so the dialog starts without a name.
    Choose(Path("macro.rec"));
    Run([this] { logic.Save(); });
    ASSERT_EQ(window.dialogs.size(), 1u);
    EXPECT_EQ(window.dialogs[0], std::pair(WindowFileDialog::Save, std::string()));
    EXPECT_EQ(Settings(), "[LastFile]\n1=" + Path("macro.rec") + "\n");

    // The next run's open dialog starts at the saved file: the key is shared.
    FakeWindow next;
    MainWindowLogic nextRun(next);
    next.choices.push_back(std::nullopt);
    Run([&nextRun] { nextRun.Load(); });
    ASSERT_EQ(next.dialogs.size(), 1u);
    EXPECT_EQ(next.dialogs[0], std::pair(WindowFileDialog::Open, Path("macro.rec")));
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileCommandsTest, EachDialogKeepsItsFileForTheRun) {
    WriteText(Path("a.rec"), std::string(20, '\x01'));
    WriteText(Path("b.rec"), std::string(20, '\x02'));
    WriteText(IniFileName, "[LastFile]\n1=" + Path("a.rec") + "\n");
    Choose(Path("b.rec"));
    Run([this] { logic.Load(); });
    // Another program changes the settings file: the dialog keeps what it had.
    WriteText(IniFileName, "[LastFile]\n1=" + Path("a.rec") + "\n");
    Choose(std::nullopt);
    Run([this] { logic.Load(); });
    // The save dialog has no name of its own yet: it reads the settings file.
    Choose(std::nullopt);
    Run([this] { logic.Save(); });
    const std::vector<std::pair<WindowFileDialog, std::string>> started = {
        {WindowFileDialog::Open, Path("a.rec")},
        {WindowFileDialog::Open, Path("b.rec")},
        {WindowFileDialog::Save, Path("a.rec")}};
    EXPECT_EQ(window.dialogs, started);
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileCommandsTest, CancellingChangesNeitherTheRecordingNorTheSettings) {
    Record(2);
    const std::string before = StreamBytes();
    for (const auto command : {&MainWindowLogic::Load, &MainWindowLogic::Save}) {
        Choose(std::nullopt);
        Run([this, command] { (logic.*command)(); });
    }
    EXPECT_EQ(window.dialogs.size(), 2u);
    EXPECT_EQ(StreamBytes(), before);
    EXPECT_EQ(Settings(), "(missing)");
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileCommandsTest, SavingAndLoadingBackGivesTheSameRecording) {
    Record(3);
    const std::string recorded = StreamBytes();
    // A name without an extension is used as typed.
    Choose(Path("macro"));
    Run([this] { logic.Save(); });
    Record(0);
    ASSERT_EQ(TheRecorder->Stream.Size(), 0u);
    Choose(Path("macro"));
    Run([this] { logic.Load(); });
    EXPECT_EQ(StreamBytes(), recorded);
    EXPECT_EQ(window.EnabledButtons(), "record save play load");
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileCommandsTest, NothingToSaveAsksForNoFile) {
    WriteText(Path("macro.rec"), std::string(40, '\x01'));
    Choose(Path("macro.rec"));
    Run([this] { logic.Save(); });
    EXPECT_TRUE(window.dialogs.empty());
    EXPECT_EQ(FileText(Path("macro.rec")), std::string(40, '\x01'));
    EXPECT_TRUE(errors.empty());
}

TEST_F(FileCommandsTest, FailuresNameTheFileAndLeaveTheRecording) {
    struct Case {
        const char* name;
        std::function<void(FileCommandsTest&)> act;
        std::string errorStart;
    };
    const Case cases[] = {
        {"a missing file",
         [](FileCommandsTest& t) {
             t.Choose(t.Path("missing.rec"));
             t.Run([&t] { t.logic.Load(); });
         },
         "Cannot open file " + Path("missing.rec") + "."},
        {"a file in a missing folder",
         [](FileCommandsTest& t) {
             t.Choose(t.Path("none/macro.rec"));
             t.Run([&t] { t.logic.Save(); });
         },
         "Cannot create file " + Path("none/macro.rec") + "."},
        // The load or save does not happen when the choice cannot be remembered.
        {"a settings file that cannot be written",
         [](FileCommandsTest& t) {
             // Its folder's name is taken by a file.
             WriteText(t.Path("taken"), "");
             IniFileName = t.Path("taken/Belvo.ini");
             WriteText(t.Path("other.rec"), std::string(20, '\x05'));
             t.Choose(t.Path("other.rec"));
             t.Run([&t] { t.logic.Load(); });
         },
         "Unable to write to " + Path("taken/Belvo.ini") + ": "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record(2);
        const std::string before = StreamBytes();
        errors.clear();
        c.act(*this);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].substr(0, c.errorStart.size()), c.errorStart);
        EXPECT_EQ(StreamBytes(), before);
        EXPECT_EQ(window.EnabledButtons(), "record save play load");
    }
}

} // namespace
