// Plays the recording a number of times in a row, each playback started when the last one
// has run to its end, and stops for good on request: what `belvo-rec play` does between
// starting and exiting, free of the event loop that drives it.
#pragma once

#include "cli/player.h"

#include <functional>
#include <string>

class PlaySession {
public:
    // `finished` is called once, when the last playback has ended, the session was stopped,
    // or a repeat could not start (Error() then says why). `started` is called as each
    // playback starts, with its number from 1.
    PlaySession(Player& player, int count, std::function<void()> finished,
                std::function<void(int)> started = {});
    ~PlaySession();
    PlaySession(const PlaySession&) = delete;
    PlaySession& operator=(const PlaySession&) = delete;

    // The first playback; throws the recorder's error when it cannot start.
    void Start();
    // Ends the running playback; nothing more is played.
    void Stop();

    int Count() const { return count_; }
    int Completed() const { return completed_; }
    bool WasStopped() const { return stopped_; }
    bool Finished() const { return done_; }
    const std::string& Error() const { return error_; }

private:
    void Ended();
    void Finish();

    Player& player_;
    const int count_;
    std::function<void()> finished_;
    std::function<void(int)> started_;
    int completed_ = 0;
    bool playing_ = false;
    bool stopped_ = false;
    bool done_ = false;
    std::string error_;
};
