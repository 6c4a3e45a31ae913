/*
 * Repeats a Player `count` times by restarting it from its own end callback, and leads every way
 * of ending (the last playback, Stop, a failed restart) to a single call of the finished callback.
 */
#include "cli/play_session.h"

#include <exception>
#include <utility>

PlaySession::PlaySession(Player& player, int count, std::function<void()> finished,
                         std::function<void(int)> started)
    : player_(player), count_(count), finished_(std::move(finished)), started_(std::move(started)) {
    // The destructor clears this callback before stopping the player, so the end of that stop
    // never reaches a destroyed session.
    player_.SetOnEnd([this] { Ended(); });
}

PlaySession::~PlaySession() {
    player_.SetOnEnd(nullptr);
    player_.Stop();
}

void PlaySession::Start() {
    player_.Play();
    playing_ = true;
    if (started_)
        started_(completed_ + 1);
}

// Idle, it finishes at once; playing, it stops the player, whose end callback (Ended) sees
// stopped_ and finishes.
void PlaySession::Stop() {
    if (done_)
        return;
    stopped_ = true;
    if (playing_)
        player_.Stop();
    else
        Finish();
}

void PlaySession::Ended() {
    playing_ = false;
    if (stopped_) {
        Finish();
        return;
    }
    ++completed_;
    // With a count of 3, the third end brings completed_ to 3 and finishes instead of restarting.
    if (completed_ == count_) {
        Finish();
        return;
    }
    // Called from inside the playback callback, as the window's repeat is.
    try {
        Start();
    } catch (const std::exception& e) {
        error_ = e.what();
        Finish();
    }
}

void PlaySession::Finish() {
    // std::exchange marks the session done and returns the old value, so finished_ runs once
    // however many paths reach here.
    if (std::exchange(done_, true))
        return;
    if (finished_)
        finished_();
}
