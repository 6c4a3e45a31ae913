// The programs' shutdown: the application object goes first, the backend (and the recorder
// with its hooks) after it. The backend then touches no Qt object and still lets go of what
// a playback holds. Each test has an application object of its own.
#include <gtest/gtest.h>

#include "wait_until.h"

#include <QCoreApplication>

#include "test_display.h"
#include "x11_test_journal.h"

#include "engine/recorder.h"

#include <memory>

namespace {

constexpr unsigned KcShiftL = 50;
constexpr unsigned KcA = 38;

struct Program {
    Program() : journal(std::make_unique<X11TestJournal>()) {
        // An X server resets when its last client leaves and refuses connections meanwhile.
        static TestDisplay keepAlive;
        delete TheRecorder;
        TheRecorder = nullptr;
        TheRecorder = TRecorder::Create();
        SetJournalBackend(&journal->emulation);
    }
    TestDisplay input;
    std::unique_ptr<X11TestJournal> journal;
};

int argc = 1;
char name[] = "shutdown_test";
char* argv[] = {name, nullptr};

} // namespace

TEST(X11JournalShutdown, ARecordingOutlivesTheApplicationObject) {
    Program program;
    {
        QCoreApplication application(argc, argv);
        TheRecorder->Record(false);
        program.input.Tap(KcA);
        program.input.Sync();
        ASSERT_TRUE(
            WaitUntil([] { return TheRecorder->Stream.Size() >= 2 * sizeof(EventRecord); }));
    }
    TheRecorder->Stop();
    program.journal.reset();
    EXPECT_EQ(TheRecorder->Stream.Size(), 2 * sizeof(EventRecord));
}

TEST(X11JournalShutdown, ThePlaybacksKeysGoUpWhenTheBackendGoesAfterTheApplication) {
    Program program;
    {
        QCoreApplication application(argc, argv);
        TheRecorder->Stream.Clear();
        TheRecorder->Stream.AppendRecord(EventRecord{WM_KEYDOWN, 0x2A10, 0x2A, 0, 0});
        TheRecorder->Stream.AppendRecord(EventRecord{WM_MOUSEMOVE, 1, 1, 60000, 0});
        TheRecorder->Play();
        ASSERT_TRUE(WaitUntil([&] {
            const std::vector<unsigned> down = program.input.KeysDown();
            return down == std::vector<unsigned>{KcShiftL};
        }));
    }
    program.journal.reset();
    EXPECT_EQ(program.input.KeysDown(), std::vector<unsigned>{});
    // The recorder's own stop comes last, with no backend left.
    TheRecorder->Stop();
}
