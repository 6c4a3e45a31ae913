#include "backends/x11/x11_journal.h"

// Qt's headers come before Xlib's, whose macros (None, Bool, Status) would break them.
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "backends/x11/input_injector.h"
#include "backends/x11/input_monitor.h"
#include "backends/x11/keyboard_layout.h"
#include "backends/x11/record_translation.h"
#include "backends/x11/x_connection.h"
#include "journal/event_vocabulary.h"
#include "system/deadline_timer.h"
#include "system/termination_signals.h"

#include <X11/extensions/XTest.h>

#include <cstdint>

namespace {

// Events due at the same time are played a few per turn of the event loop, so that input
// and the program's own events are not held up by a long burst.
constexpr int EventsPerTurn = 16;

// Hook callbacks report their own failures; whatever they might still throw must not
// unwind through the event loop.
LRESULT CallHook(HOOKPROC proc, int code, EVENTMSG* event) noexcept {
    try {
        return proc(code, 0, reinterpret_cast<LPARAM>(event));
    } catch (...) {
        return 0;
    }
}

} // namespace

class X11Journal::Impl {
public:
    explicit Impl(std::string displayName)
        : displayName_(std::move(displayName)), monitor_([this] { OnInput(); }),
          playbackTimer_([this] { PlayDueEvents(); }) {}
    ~Impl();

    HHOOK SetHook(int idHook, HOOKPROC proc);
    BOOL Unhook(HHOOK hook);
    void QuitOnTerminationSignals();
    void TakeArrivedInput() { monitor_.ReadArrived(); }

    bool displayLostWhileRecording = false;

private:
    struct Hook {
        HHOOK handle = nullptr;
        HOOKPROC proc = nullptr;
        // The hook gets the input that comes after this mark of the input stream.
        std::uint32_t mark = 0;
    };
    // What lives as long as the main connection to the display.
    struct Session {
        explicit Session(std::unique_ptr<XConnection> opened)
            : connection(std::move(opened)), layout(connection->Get()), translator(layout),
              injector(*connection, layout) {}
        std::unique_ptr<XConnection> connection;
        bool canInject = false;
        KeyboardLayout layout;
        RecordTranslator translator;
        InputInjector injector;
    };

    bool Connect();
    // Measures how server time stamps map to tick counts.
    bool SyncClocks();
    bool Reached(const Hook& hook) const {
        return static_cast<std::int32_t>(markReached_ - hook.mark) >= 0;
    }
    void OnInput();
    void TakeInput();
    bool IsCancelChord(const RawInput& event, const std::optional<EVENTMSG>& record) const;
    static bool IsBreak(const std::optional<EVENTMSG>& record) {
        return record && VirtualKeyOf(*record) == VK_CANCEL;
    }
    void PlayDueEvents();
    void PlayDueEventsUnsettled();
    void WaitForNextEvent(long delay);
    void EndPlayback();
    void ReleaseInput();
    // The system takes the hooks away: the user's Ctrl+Esc, a playback timer that failed, or
    // Ctrl+Break during a playback, which also says that the user wants no more of it
    // (`playbackBreak`).
    void Cancel(bool playbackBreak);
    // The display, or RECORD or XTEST on it, failed: the hooks are gone with it.
    void LoseHooks();
    void StopMonitorWhenUnused();

    std::string displayName_;
    std::unique_ptr<Session> session_;
    InputMonitor monitor_;
    Hook record_;
    Hook playback_;
    std::uintptr_t lastHandle_ = 0;
    // Server time plus this is the tick count.
    DWORD tickOffset_ = 0;
    // The last mark put into the input stream (with the keys down at that point), and the
    // last one that came through it.
    std::optional<InputMark> lastMark_;
    std::uint32_t markReached_ = 0;
    DeadlineTimer playbackTimer_;
    // Belongs to the application object; once that is gone, so is the timer.
    QPointer<QTimer> monitorTimer_;
    std::unique_ptr<TerminationSignals> terminationSignals_;
};

X11Journal::X11Journal(std::string displayName)
    : impl_(std::make_unique<Impl>(std::move(displayName))) {}

X11Journal::~X11Journal() {
    JournalBackend* const active = SetJournalBackend(nullptr);
    if (active != this)
        SetJournalBackend(active);
}

HHOOK X11Journal::SetHook(int idHook, HOOKPROC proc) {
    return impl_->SetHook(idHook, proc);
}

BOOL X11Journal::Unhook(HHOOK hook) {
    return impl_->Unhook(hook);
}

DWORD X11Journal::TickCount() {
    return MonotonicTickCount();
}

void X11Journal::QuitOnTerminationSignals() {
    impl_->QuitOnTerminationSignals();
}

void X11Journal::TakeArrivedInput() {
    impl_->TakeArrivedInput();
}

bool X11Journal::DisplayLostWhileRecording() const {
    return impl_->displayLostWhileRecording;
}

X11Journal::Impl::~Impl() {
    record_ = {};
    EndPlayback();
    delete monitorTimer_;
    terminationSignals_.reset();
    monitor_.Stop();
    monitor_.Close();
    session_.reset();
}

void X11Journal::Impl::QuitOnTerminationSignals() {
    terminationSignals_ = std::make_unique<TerminationSignals>([this](int signal) {
        ReleaseInput();
        QCoreApplication::exit(128 + signal);
    });
}

bool X11Journal::Impl::Connect() {
    if (session_ && (session_->connection->Lost() || monitor_.Lost()))
        LoseHooks();
    if (session_)
        return true;
    std::unique_ptr<XConnection> connection = XConnection::Open(displayName_);
    if (!connection)
        return false;
    session_ = std::make_unique<Session>(std::move(connection));
    Display* const display = session_->connection->Get();
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    session_->canInject = session_->connection->HasExtension("XTEST") &&
                          XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor);
    // Injected input must reach the desktop even while another program grabs the server.
    if (session_->canInject)
        XTestGrabControl(display, True);
    return true;
}

bool X11Journal::Impl::SyncClocks() {
    const DWORD before = MonotonicTickCount();
    const std::optional<Time> server = session_->connection->ServerTime();
    const DWORD after = MonotonicTickCount();
    if (!server)
        return false;
    const auto stamp = static_cast<DWORD>(*server);
    // A local server stamps its events with this very clock; a remote one with its own, so
    // the difference is taken from the middle of the round trip.
    const bool sameClock = static_cast<std::int32_t>(stamp - before) >= 0 &&
                           static_cast<std::int32_t>(after - stamp) >= 0;
    tickOffset_ = sameClock ? 0 : before + (after - before) / 2 - stamp;
    return true;
}

HHOOK X11Journal::Impl::SetHook(int idHook, HOOKPROC proc) {
    if (!QCoreApplication::instance() || !Connect())
        return nullptr;
    const bool playback = idHook == WH_JOURNALPLAYBACK;
    if (playback && !session_->canInject)
        return nullptr;
    std::optional<InputMark> mark;
    // A playback that its timer would never wake is no playback.
    if (!monitor_.Start(displayName_) || !SyncClocks() || !(mark = monitor_.PutMark()) ||
        (playback && !playbackTimer_.Start(0))) {
        StopMonitorWhenUnused();
        return nullptr;
    }
    lastMark_ = mark;
    Hook& hook = playback ? playback_ : record_;
    hook = Hook{reinterpret_cast<HHOOK>(++lastHandle_), proc, mark->number};
    if (playback)
        session_->injector.Begin();
    else
        displayLostWhileRecording = false;
    return hook.handle;
}

BOOL X11Journal::Impl::Unhook(HHOOK hook) {
    if (!hook)
        return FALSE;
    if (record_.handle == hook) {
        record_ = {};
    } else if (playback_.handle == hook) {
        EndPlayback();
    } else {
        return FALSE;
    }
    StopMonitorWhenUnused();
    return TRUE;
}

void X11Journal::Impl::EndPlayback() {
    if (!playback_.handle)
        return;
    playback_ = {};
    playbackTimer_.Stop();
    ReleaseInput();
}

void X11Journal::Impl::ReleaseInput() {
    if (session_)
        session_->injector.ReleaseAll();
}

void X11Journal::Impl::Cancel(bool playbackBreak) {
    record_ = {};
    EndPlayback();
    StopMonitorWhenUnused();
    if (playbackBreak)
        PostAppMessage(WM_PLAYBACKBREAK);
    PostAppMessage(WM_CANCELJOURNAL);
}

void X11Journal::Impl::LoseHooks() {
    const bool hooked = record_.handle || playback_.handle;
    if (record_.handle)
        displayLostWhileRecording = true;
    record_ = {};
    EndPlayback();
    monitor_.Close();
    session_.reset();
    if (hooked)
        PostAppMessage(WM_CANCELJOURNAL);
}

// Not at once: a playback that repeats removes its hook and installs the next one within
// the same callback, and the monitor goes on watching for it.
void X11Journal::Impl::StopMonitorWhenUnused() {
    if (!QCoreApplication::instance()) {
        if (!record_.handle && !playback_.handle)
            monitor_.Stop();
        return;
    }
    if (!monitorTimer_) {
        monitorTimer_ = new QTimer(QCoreApplication::instance());
        monitorTimer_->setSingleShot(true);
        QObject::connect(monitorTimer_, &QTimer::timeout, monitorTimer_, [this] {
            if (!record_.handle && !playback_.handle)
                monitor_.Stop();
        });
    }
    monitorTimer_->start(0);
}

void X11Journal::Impl::OnInput() {
    // The input read just before the connection broke still belongs to the recording.
    if (session_)
        TakeInput();
    if (monitor_.Lost() || !session_)
        LoseHooks();
}

void X11Journal::Impl::TakeInput() {
    session_->connection->ProcessEvents();
    std::deque<RawInput>& input = monitor_.Input();
    while (!input.empty() && session_) {
        const RawInput event = input.front();
        input.pop_front();
        if (event.type == RawInput::MarkType) {
            markReached_ = event.mark;
            // The keys down at the mark hold all earlier input.
            if (lastMark_ && lastMark_->number == event.mark)
                session_->translator.Reset(lastMark_->keysDown);
            continue;
        }
        const DWORD tick = static_cast<DWORD>(event.time) + tickOffset_;
        const bool injected = session_->injector.IsOwnEcho(event, tick);
        std::optional<EVENTMSG> record = session_->translator.Translate(event);
        if (!injected && IsCancelChord(event, record)) {
            // Ctrl+Break cancels only a playback; during a recording it is the recording's end.
            Cancel(IsBreak(record));
            continue;
        }
        if (!record || !record_.handle || !Reached(record_))
            continue;
        record->time = tick;
        CallHook(record_.proc, HC_ACTION, &*record);
    }
}

bool X11Journal::Impl::IsCancelChord(const RawInput& event,
                                     const std::optional<EVENTMSG>& record) const {
    const bool playing = playback_.handle && Reached(playback_);
    const bool hooked = playing || (record_.handle && Reached(record_));
    if (!hooked || event.type != KeyPress)
        return false;
    if (session_->layout.IsEscape(event.detail) && session_->translator.ControlHeld())
        return true;
    return playing && IsBreak(record);
}

void X11Journal::Impl::PlayDueEvents() {
    PlayDueEventsUnsettled();
    if (session_ && !session_->injector.Settle())
        LoseHooks();
}

void X11Journal::Impl::PlayDueEventsUnsettled() {
    for (int played = 0; played < EventsPerTurn; ++played) {
        const HHOOK hook = playback_.handle;
        if (!hook || !session_)
            return;
        EVENTMSG event{};
        const LRESULT delay = CallHook(playback_.proc, HC_GETNEXT, &event);
        if (playback_.handle != hook)
            return;
        if (delay > 0) {
            WaitForNextEvent(delay);
            return;
        }
        session_->injector.Play(event);
        CallHook(playback_.proc, HC_SKIP, nullptr);
        // Removed inside (the end, a stop), perhaps with the next playback's hook installed,
        // which runs on its own.
        if (playback_.handle != hook)
            return;
    }
    WaitForNextEvent(0);
}

void X11Journal::Impl::WaitForNextEvent(long delay) {
    // A playback that can no longer wait for its events is cancelled, as on a lost display.
    if (!playbackTimer_.Start(delay))
        Cancel(false);
}
