#include "cli/recorder_player.h"

#include <utility>

void RecorderPlayer::SetOnEnd(std::function<void()> ended) {
    recorder_.OnChange = [ended = std::move(ended)](TRecorderState state) {
        if (state == rsIdle && ended)
            ended();
    };
}

DWORD RecorderPlayer::DueTick(std::uint64_t index) const {
    // The event in hand holds its due tick, but the first is handed out at once.
    return index == 0 ? recorder_.StartTime : recorder_.Event.time;
}
