// A playback whose timer the system refuses in its middle is cancelled as when the display
// goes away: WM_CANCELJOURNAL, and nothing stays held. The refusal is the kernel's own: a
// seccomp filter makes every timerfd_settime for an absolute moment (the playback's wait for
// a later event) fail with EIO, while the relative ones (the start at once, the stop) pass.
// A filter stays with the process for good, so this test has a program of its own.
#include "journal_fixture.h"

#include "input_observer.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/timerfd.h>

namespace {

bool RefuseAbsoluteTimers() {
    sock_filter program[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_timerfd_settime, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[1])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, TFD_TIMER_ABSTIME, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EIO & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog filter{static_cast<unsigned short>(std::size(program)), program};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
}

} // namespace

TEST_F(X11JournalTest, APlaybackWhoseTimerFailsIsCancelledWithNothingHeld) {
    ASSERT_TRUE(RefuseAbsoluteTimers()) << std::strerror(errno);
    InputObserver observer;
    // Held at once; the release would come a minute later.
    Load({KeyRecord(WM_KEYDOWN, 'A', 0x1E), MouseRecord(WM_LBUTTONDOWN, 30, 40),
          KeyRecord(WM_KEYUP, 'A', 0x1E, false, 60000), MouseRecord(WM_LBUTTONUP, 30, 40, 60000)});
    recorder().Play();
    ASSERT_TRUE(WaitUntil([&] { return !messages.empty(); }));
    EXPECT_EQ(messages, std::vector<UINT>{WM_CANCELJOURNAL});
    EXPECT_EQ(hookGoneOnCancel, std::vector<bool>{true});
    EXPECT_EQ(recorder().State, rsIdle);
    // The playback had pressed both, and has let go of them.
    const auto seen = [&observer](int type) {
        return std::any_of(observer.events.begin(), observer.events.end(),
                           [type](const Observed& e) { return e.type == type; });
    };
    EXPECT_TRUE(observer.PumpUntil(
        [&] {
            return seen(KeyPress) && seen(ButtonPress) && seen(KeyRelease) && seen(ButtonRelease);
        },
        std::chrono::seconds(5)));
    EXPECT_EQ(input.KeysDown(), std::vector<unsigned>{});
    EXPECT_EQ(input.ButtonMask(), 0u);
}
