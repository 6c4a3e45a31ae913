// A window of an elevated process drops the input a process that is not elevated plays into
// it, without an error. Wine cannot show such a window, so the facts come from a fake probe:
// what the user is told, for which windows, and that a playback says it once.
#include "backends/windows/elevated_window.h"
#include "backends/windows/windows_input_device.h"
#include "engine/recorder.h"
#include "journal/journal_emulation.h"
#include "system/windows/windows_event_loop.h"
#include "test_recorder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

struct Facts {
    bool selfElevated = false;
    std::optional<ForegroundWindow> foreground;
};

class FakeElevationProbe final : public ElevationProbe {
public:
    explicit FakeElevationProbe(const Facts& facts) : facts_(facts) {}
    bool SelfElevated() const override { return facts_.selfElevated; }
    std::optional<ForegroundWindow> Foreground() const override { return facts_.foreground; }

private:
    const Facts& facts_;
};

const std::string DroppedInto = "input played into ";
const std::string Remedy =
    " will be dropped by Windows: that window runs as administrator and "
    "belvo-rec does not. Running belvo-rec as administrator lets it through.";

TEST(ElevatedWindowWarning, NamesAnElevatedWindowInFrontOfAProgramThatIsNot) {
    struct Case {
        const char* what;
        bool selfElevated;
        bool windowInFront;
        std::string title;
        std::optional<bool> elevated;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"an elevated window", false, true, "Kayıt Defteri", true,
         DroppedInto + "\"Kayıt Defteri\"" + Remedy},
        {"an elevated window without a title", false, true, "", true,
         DroppedInto + "the window in front" + Remedy},
        {"belvo-rec elevated too", true, true, "Kayıt Defteri", true, ""},
        {"a window that is not elevated", false, true, "Not Defteri", false, ""},
        {"a window whose process would not say", false, true, "Hizmet", std::nullopt, ""},
        {"no window in front", false, false, "", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        Facts facts{c.selfElevated, std::nullopt};
        if (c.windowInFront)
            facts.foreground = ForegroundWindow{c.title, c.elevated};
        EXPECT_EQ(ElevatedWindowWarning(FakeElevationProbe(facts)), c.warning) << c.what;
    }
}

// Through the journal as a playback runs: the window in front is looked at when a playback
// begins, and named once, however often the recording repeats.
TEST(ElevatedWindowNotice, APlaybackIntoAnElevatedWindowSaysSoOnce) {
    RenewRecorder();
    WindowsEventLoop loop;
    Facts facts{false, ForegroundWindow{"Not Defteri", false}};
    JournalEmulation journal(loop, std::make_unique<WindowsInputDevice>(
                                       loop, std::make_unique<FakeElevationProbe>(facts)));
    SetJournalBackend(&journal);
    TheRecorder->Stream.Clear();
    TheRecorder->Stream.AppendRecord(EventRecord{WM_MOUSEMOVE, 10, 10, 0, 0});
    const auto playToTheEnd = [&loop] {
        TheRecorder->Play();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (TheRecorder->State != rsIdle && std::chrono::steady_clock::now() < end) {
            const std::unique_ptr<EventLoop::Timer> turn =
                loop.MakeTimer([&loop] { loop.Quit(0); });
            ASSERT_TRUE(turn->Start(10));
            loop.Run();
        }
        ASSERT_EQ(TheRecorder->State, rsIdle);
    };

    playToTheEnd();
    EXPECT_EQ(journal.TakeDeviceNotice(), "") << "a window that is not elevated";
    facts.foreground->elevated = true;
    playToTheEnd();
    EXPECT_EQ(journal.TakeDeviceNotice(), DroppedInto + "\"Not Defteri\"" + Remedy);
    playToTheEnd();
    EXPECT_EQ(journal.TakeDeviceNotice(), "") << "said once";

    QuietRecorder();
    SetJournalBackend(nullptr);
}

} // namespace
