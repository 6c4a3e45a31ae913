// Belvo's files on Windows: the settings file beside the program or in %APPDATA%\Belvo, the
// recovery files in %LOCALAPPDATA%\Belvo, names that are not ASCII, and the system's reasons.
#include "ini_file_fixture.h"
#include "raised_text.h"

#include "engine/recording_stream.h"
#include "storage/ini_file_name.h"
#include "storage/recovery_file.h"

#include <cstdlib>
#include <optional>

namespace {

// An environment variable as the test sets it, and as it was afterwards.
class ScopedEnvironment {
public:
    ScopedEnvironment(const wchar_t* name, const std::string& value) : name_(name) {
        if (const wchar_t* old = ::_wgetenv(name))
            old_ = old;
        ::_wputenv_s(name, TestPath(value).c_str());
    }
    ~ScopedEnvironment() { ::_wputenv_s(name_, old_ ? old_->c_str() : L""); }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const wchar_t* name_;
    std::optional<std::wstring> old_;
};

TEST(IniFileName, BesideTheProgramOrInTheUsersApplicationData) {
    TemporaryFolder folder;
    const ScopedEnvironment appData(L"APPDATA", folder / "Roaming ğüş");
    EXPECT_EQ(IniFileNameFor(folder / "Belvo.exe"), folder / "Belvo.ini");
    EXPECT_EQ(IniFileNameFor(folder / "kayıtçı.exe"), folder / "kayıtçı.ini");
    WriteText(folder / "file", "");
    // Its folder is a file, or missing: as where the user may not write (Program Files).
    EXPECT_EQ(IniFileNameFor(folder / "file\\Belvo.exe"), folder / "Roaming ğüş\\Belvo\\Belvo.ini");
    EXPECT_EQ(IniFileNameFor(folder / "missing\\Belvo.exe"),
              folder / "Roaming ğüş\\Belvo\\Belvo.ini");
    // The test program's folder is the build folder, which can be written.
    const std::string ini = ProgramIniFileName();
    ASSERT_TRUE(ini.ends_with("\\user_folders_tests.ini")) << ini;
    EXPECT_TRUE(std::filesystem::exists(TestPath(ini.substr(0, ini.size() - 4) + ".exe"))) << ini;
}

TEST(RecoveryFile, KeptInTheUsersLocalApplicationData) {
    TemporaryFolder folder;
    const ScopedEnvironment localAppData(L"LOCALAPPDATA", folder / "Local ğüş");
    const std::string belvo = folder / "Local ğüş\\Belvo";
    EXPECT_EQ(RecoveryFolder(), belvo);
    RecordingStream stream;
    stream.AppendRecord(EventRecord{WM_KEYDOWN, 0x1E41, 0x1E, 0, 0});
    const std::string kept = KeepInRecoveryFile(stream, "interrupted");
    EXPECT_EQ(kept.rfind(belvo + "\\interrupted-", 0), 0u) << kept;
    EXPECT_EQ(FileText(kept).size(), 20u);
    EXPECT_EQ(OldestRecoveryFile("interrupted"), kept);

    const std::string recovered = ChangeRecoveryFileKind(kept, "interrupted", "recovered");
    EXPECT_EQ(recovered.rfind(belvo + "\\recovered-", 0), 0u) << recovered;
    EXPECT_EQ(OldestRecoveryFile("interrupted"), std::nullopt);
    EXPECT_EQ(OldestRecoveryFile("recovered"), recovered);
    const std::string error =
        RaisedText([&] { ChangeRecoveryFileKind(kept, "interrupted", "recovered"); });
    EXPECT_TRUE(error.starts_with("Cannot rename file " + kept + ": ")) << error;
}

// The system's own words, not a number.
TEST_F(IniFileTest, ErrorsCarryTheSystemsReason) {
    std::filesystem::create_directory(TestPath(path));
    const std::string error = Error(path);
    const std::string prefix = "Unable to write to " + path + ": ";
    ASSERT_TRUE(error.starts_with(prefix)) << error;
    const std::string reason = error.substr(prefix.size());
    EXPECT_GT(reason.size(), 3u) << error;
    EXPECT_FALSE(reason.starts_with("system error")) << error;
    EXPECT_TRUE(std::filesystem::is_empty(TestPath(path)));
}

} // namespace
