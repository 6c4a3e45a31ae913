/*
 * Runs `play`: loads the file into the recorder's stream, opens a desktop session, refuses options
 * the desktop cannot support, then drives a PlaySession on the desktop's event loop while a
 * PlaybackWatch observes the journal. The session's end starts a settling wait for overdue echoes
 * before the loop quits. Afterwards the outcome becomes an exception whose status tells cancelled,
 * taken over, stopped, or verify differences apart; returning normally means every playback ran
 * with nothing found.
 */
#include "base/exception.h"
#include "cli/desktop_commands.h"
#include "cli/desktop_session.h"
#include "cli/exact_player.h"
#include "cli/play_session.h"
#include "cli/playback_watch.h"
#include "cli/recorder_player.h"
#include "engine/recorder.h"
#include "storage/recording_file.h"

#include <csignal>
#include <memory>

namespace {

// Said before anything plays, with the usage status: what this desktop cannot offer.
void RefuseWhatTheDesktopCannotDo(const Invocation& invocation, const JournalEmulation& journal) {
    // A non-empty reason from the journal means it cannot report injected input, which verify
    // needs; the UsageError makes main exit with ExitUsage before anything plays.
    if (invocation.verify)
        if (const std::string why = journal.OwnInputUnseen(); !why.empty())
            throw UsageError("play: --verify is not available here: " + why);
    if (invocation.stopOnInput)
        if (const std::string why = journal.UserInputUnseen(); !why.empty())
            throw UsageError("play: --stop-on-input is not available here: " + why);
}

// The exact player takes the stream and speed itself; otherwise the speed is set on the recorder,
// which then plays through RecorderPlayer.
std::unique_ptr<Player> MakePlayer(const Invocation& invocation) {
    if (invocation.exact)
        return std::make_unique<ExactPlayer>(TheRecorder->Stream, invocation.speed);
    TheRecorder->SetSpeed(invocation.speed);
    return std::make_unique<RecorderPlayer>(*TheRecorder);
}

// The watch sees the playbacks while this lives.
class Observation {
public:
    // The destructor clears the observer, so the journal cannot call a watch that no longer
    // exists.
    Observation(JournalEmulation& journal, PlaybackObserver& observer) : journal_(journal) {
        journal_.Observe(&observer);
    }
    ~Observation() { journal_.Observe(nullptr); }
    Observation(const Observation&) = delete;
    Observation& operator=(const Observation&) = delete;

private:
    JournalEmulation& journal_;
};

} // namespace

void PlayCommand(const Invocation& invocation, std::ostream& out) {
    const std::string& file = invocation.files[0];
    LoadRecordingFile(file, TheRecorder->Stream);
    // Empty until the session exists; the desktop's stop callback checks it, so a stop request
    // before then does nothing.
    std::function<void()> stop;
    DesktopSession desktop(invocation.backend, [&stop] {
        if (stop)
            stop();
    });
    JournalEmulation& journal = desktop.Journal();
    RefuseWhatTheDesktopCannotDo(invocation, journal);
    const std::unique_ptr<Player> player = MakePlayer(invocation);

    PlaybackWatch::Options options;
    options.playbacks = invocation.repeat;
    options.receiptEach = invocation.receiptEach;
    options.json = invocation.json;
    // Echoes are matched only when the journal reports the input this program injects (an empty
    // reason).
    options.echoes = journal.OwnInputUnseen().empty();
    options.verify = invocation.verify;
    options.lateMs = invocation.lateMs;
    // Left unset without --stop-on-input, so the watch never reports a takeover.
    if (invocation.stopOnInput)
        options.takeoverPixels = invocation.movePixels;
    std::string takeover;
    // The reason is kept, and the stop is posted to the loop so it runs later, not from inside the
    // watch's own input callback.
    PlaybackWatch watch(*player, options, out, [&](const std::string& what) {
        takeover = what;
        desktop.Loop().Post([&stop] { stop(); });
    });
    // After the last playback, the desktop's record of its last events is waited for.
    std::unique_ptr<EventLoop::Timer> settle;
    // Quits at once unless echoes are still awaited; otherwise the settle timer is started with
    // 20, and if it cannot start the desktop quits anyway. `settle` is assigned below, before this
    // can run.
    const auto quitWhenSettled = [&] {
        if (!watch.Waiting() || !settle->Start(20))
            desktop.Quit();
    };
    // Each firing gives up the echoes overdue at the journal's tick, then checks again, so the
    // loop ends once nothing is awaited.
    settle = desktop.Loop().MakeTimer([&] {
        watch.Expire(journal.TickCount());
        quitWhenSettled();
    });
    // quitWhenSettled is the session's finished callback: settling begins when the last playback
    // ends, the session is stopped, or a repeat fails.
    PlaySession session(*player, invocation.repeat, quitWhenSettled,
                        [&watch](int number) { watch.Started(number); });
    stop = [&session] { session.Stop(); };
    // Declared after the watch, so it is destroyed first and detaches the watch while it still
    // exists.
    const Observation observation(journal, watch);

    bool started = false;
    int signal = 0;
    try {
        // `started` is set only if Start returned without throwing, which tells a stop before any
        // playback apart from one during it.
        signal = desktop.Run(invocation.waitMs, [&session, &started] {
            session.Start();
            started = true;
        });
    } catch (const Exception& e) {
        throw Exception(file + ": " + e.what());
    }
    if (!session.Error().empty())
        throw Exception(file + ": " + session.Error());
    // Cancelled is SIGINT, or a stop with no signal and no takeover that the journal puts down to
    // the user.
    const bool cancelled =
        signal == SIGINT || (signal == 0 && session.WasStopped() && takeover.empty() &&
                             journal.LastCancel() == JournalEmulation::Cancel::ByUser);
    if (!started) {
        const std::string message = file + ": stopped before the playback started";
        if (cancelled)
            throw StatusError(ExitCancelled, message);
        throw Exception(message);
    }
    // Writes the remaining receipts and the total only once a playback has begun.
    const std::uint64_t differences = watch.Finish();
    // Completed() + 1 names the playback that was running: stopped during the second of three
    // gives Completed() 1 and "playback 2 of 3".
    const std::string stopped = file + ": stopped during playback " +
                                std::to_string(session.Completed() + 1) + " of " +
                                std::to_string(invocation.repeat);
    // A takeover counts only for a stop without a signal; it is checked before cancellation, and
    // differences only when every playback ran.
    if (!takeover.empty() && session.WasStopped() && signal == 0)
        throw StatusError(ExitTakenOver, stopped + ": " + takeover);
    if (cancelled)
        throw StatusError(ExitCancelled, stopped);
    if (session.WasStopped() || signal != 0)
        throw Exception(stopped);
    if (differences > 0)
        throw StatusError(ExitDifferences, file + ": verify found " + std::to_string(differences) +
                                               (differences == 1 ? " difference" : " differences"));
}
