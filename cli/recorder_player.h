// The recorder's own playback, as the window plays: events due at their offsets floored to
// whole tenths of a second and scaled by the speed, the first one at once.
#pragma once

#include "cli/player.h"
#include "engine/recorder.h"

class RecorderPlayer final : public Player {
public:
    explicit RecorderPlayer(TRecorder& recorder) : recorder_(recorder) {}
    ~RecorderPlayer() override { recorder_.OnChange = nullptr; }
    RecorderPlayer(const RecorderPlayer&) = delete;
    RecorderPlayer& operator=(const RecorderPlayer&) = delete;

    void SetOnEnd(std::function<void()> ended) override;
    void Play() override { recorder_.Play(); }
    void Stop() override { recorder_.Stop(); }
    DWORD StartTick() const override { return recorder_.StartTime; }
    DWORD DueTick(std::uint64_t index) const override;

private:
    TRecorder& recorder_;
};
