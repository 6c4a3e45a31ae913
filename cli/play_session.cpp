#include "cli/play_session.h"

#include <exception>
#include <utility>

PlaySession::PlaySession(TRecorder& recorder, int count, std::function<void()> finished)
    : recorder_(recorder), count_(count), finished_(std::move(finished)) {
    recorder_.OnChange = [this](TRecorderState state) { Changed(state); };
}

PlaySession::~PlaySession() {
    recorder_.OnChange = nullptr;
    recorder_.Stop();
}

void PlaySession::Start() {
    recorder_.Play();
}

void PlaySession::Stop() {
    stopped_ = true;
    if (recorder_.State == rsIdle)
        Finish();
    else
        recorder_.Stop();
}

void PlaySession::Changed(TRecorderState state) {
    if (state != rsIdle)
        return;
    if (stopped_) {
        Finish();
        return;
    }
    ++completed_;
    if (completed_ == count_) {
        Finish();
        return;
    }
    // Called from inside the playback callback, as the window's repeat is.
    try {
        recorder_.Play();
    } catch (const std::exception& e) {
        error_ = e.what();
        Finish();
    }
}

void PlaySession::Finish() {
    if (std::exchange(done_, true))
        return;
    if (finished_)
        finished_();
}
