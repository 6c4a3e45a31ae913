// Pairs each played event with the desktop's own record of it (its echo): the desktop reports
// input in the order it was injected, so an echo answers the oldest waiting event of its
// kind (key, button, move, wheel) that it equals, the waiting ones of that kind before it
// having made no input; an echo that equals none answers the oldest as a changed arrival.
// An event whose echo has not come within the patience did not arrive. Memory holds only
// the events still waiting.
#pragma once

#include "cli/played_event.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>

class EchoMatcher {
public:
    struct Verdict {
        PlayedEvent played;
        // When it arrived; nothing when it did not.
        std::optional<DWORD> arrivedAt;
        // How the arrival differed from what was played: "position 799,599", "key B", ...;
        // empty when it arrived as played.
        std::string changed;
    };
    using Report = std::function<void(const Verdict&)>;

    EchoMatcher(DWORD patienceMs, Report report)
        : patience_(patienceMs), report_(std::move(report)) {}

    void Played(const PlayedEvent& played);
    void Echo(const EVENTMSG& echo, DWORD tick);
    // Reports the events waiting longer than the patience at `now` as not arrived.
    void Expire(DWORD now);
    // Reports every waiting event as not arrived.
    void Finish();
    bool Waiting() const { return !waiting_.empty(); }

private:
    void Answer(std::size_t index, std::optional<DWORD> arrivedAt, std::string changed);

    const DWORD patience_;
    Report report_;
    std::deque<PlayedEvent> waiting_;
};

// What differs between a played event and its echo, in the words of EchoMatcher::Verdict.
std::string Difference(const EVENTMSG& played, const EVENTMSG& echo);
