// The window with its journal on an X server that lacks RECORD, so that no recording can
// start: the recording already there survives the attempt, whatever the user does next. The
// window stays on the test's own display, where the user's clicks are made (Xvfb switches
// RECORD and XTEST off together, and without XTEST no input can be made).
#include "main_window/file_dialog.h"
#include "shown_main_form.h"
#include "widgets/flat_button.h"
#include "x11_test_journal.h"
#include "xvfb_server.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

namespace {

QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

class WithoutRecord : public ShownMainForm {
public:
    void SetUp() override {
        SetJournalBackend(&journal.emulation);
        ShownMainForm::SetUp();
        FileDialog::SetRunner([this](FileDialog&) { return std::optional<QString>(file); });
    }
    void TearDown() override {
        ShownMainForm::TearDown();
        FileDialog::SetRunner(nullptr);
    }

    void Click(FlatButton* button) {
        input.Click(button, QPoint(20, 10));
        ASSERT_TRUE(input.Settle());
    }

    XvfbServer withoutRecord{{"-extension", "RECORD"}};
    X11TestJournal journal{withoutRecord.Name()};
    QString file = Path("macro.rec");
};

TEST_F(WithoutRecord, ARecordThatCannotStartKeepsTheRecordingAndKaydetSavesIt) {
    QByteArray recording;
    for (int i = 0; i < 3; ++i) {
        const EventRecord record{WM_KEYDOWN, 0x1E41, 0x1E, static_cast<DWORD>(i * 100), 0};
        recording.append(reinterpret_cast<const char*>(&record), sizeof record);
    }
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        ASSERT_EQ(out.write(recording), recording.size());
    }
    Click(form->BTNYukle);
    ASSERT_EQ(TheRecorder->Stream.Size(), 60u);

    Click(form->BTNKayit);
    EXPECT_EQ(errors, std::vector<QString>{"JournalHook cannot be created."});
    EXPECT_EQ(TheRecorder->State, rsIdle);
    EXPECT_EQ(TheRecorder->Stream.Size(), 60u);
    EXPECT_EQ(form->windowTitle(), "B e k l i y o r . . .");
    EXPECT_TRUE(form->BTNCalis->isEnabled());
    EXPECT_TRUE(form->BTNKaydet->isEnabled());

    Click(form->BTNKaydet);
    EXPECT_EQ(FileBytes(file), recording);
    EXPECT_EQ(errors.size(), 1u);
}

} // namespace
