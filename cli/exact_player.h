// Plays the recording with every event due at its recorded offset to the millisecond,
// scaled by the speed, the pause before the first event kept: the recorded timing as
// faithfully as the clock allows, where the recorder floors each offset to a tenth of a
// second and plays the first event at once. Offsets stamped before the recording's start
// are due at once. One plays at a time: the playback hook reaches it through a global.
#pragma once

#include "cli/player.h"
#include "engine/recording_stream.h"

LRESULT ExactPlaybackProc(int code, WPARAM wParam, LPARAM lParam);

class ExactPlayer final : public Player {
public:
    ExactPlayer(RecordingStream& stream, int speed) : stream_(stream), speed_(speed) {}
    ~ExactPlayer() override;
    ExactPlayer(const ExactPlayer&) = delete;
    ExactPlayer& operator=(const ExactPlayer&) = delete;

    // When an offset plays, counted from the playback's start.
    static DWORD DueOffset(DWORD recordedOffset, int speed);

    void SetOnEnd(std::function<void()> ended) override { ended_ = std::move(ended); }
    void Play() override;
    void Stop() override;
    DWORD StartTick() const override { return start_; }
    DWORD DueTick(std::uint64_t) const override { return event_.time; }

private:
    friend LRESULT ExactPlaybackProc(int code, WPARAM wParam, LPARAM lParam);
    // Reads the next whole record into the event in hand; false at the end.
    bool ReadNext();
    void End();

    RecordingStream& stream_;
    const int speed_;
    std::function<void()> ended_;
    HHOOK hook_ = nullptr;
    DWORD start_ = 0;
    // The event in hand, its time the tick it is due at.
    EVENTMSG event_{};
};
